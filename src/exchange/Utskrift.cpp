#include "exchange/Utskrift.h"

#include "exchange/Utskriftslage.h"
#include "layout/Placering.h"
#include "model/Dokument.h"
#include "platform/Numbers.h"
#include "render/Rackvidd.h"
#include "render/RitaDennaYta.h"
#include "surface/Grafik.h"

#include <QPainter>
#include <cmath>

namespace {
qint64 Uppat(qint64 langd, qint64 steg)
{
    return std::max<qint64>(1, SaturateToInt64(std::ceil(double(langd) / double(steg))));
}
} // namespace

Rutnat GridOver(Point ytterst, qint64 w, qint64 h)
{
    return {Uppat(ytterst.x, w), Uppat(ytterst.y, h)};
}

Rutnat PageGrid(const Dokument& dok, QSize yta)
{
    return GridOver(dok.ytterstaPunkten, yta.width(), yta.height());
}

bool PrintSheets(Dokument& dok, QPainter& painter, double skala, QSize yta, int kopior,
                 const std::function<bool()>& nySida)
{
    const Utskriftslage lage(dok, true);
    AnpassaPositionSetYtterstaPunkten(dok);
    const Rutnat rutnat = PageGrid(dok, yta);
    // Every page draws the same analysis at scale 1: its reach is measured once.
    const Rackvidder rackvidder(dok, 1.0f);
    const qint64 w = yta.width();
    const qint64 h = yta.height();
    bool forsta = true;
    for (qint64 rad = 0; rad < rutnat.rader; ++rad) {
        for (qint64 kolumn = 0; kolumn < rutnat.kolumner; ++kolumn) {
            for (int kopia = 0; kopia < kopior; ++kopia) {
                if (!std::exchange(forsta, false) && !nySida())
                    return false;
                painter.save();
                painter.scale(skala, skala);
                Grafik g(&painter, yta.width(), yta.height());
                RitaDennaYta(dok, g, kolumn * w, rad * h, 1.0f, rackvidder);
                painter.restore();
            }
        }
    }
    return true;
}

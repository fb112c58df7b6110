// Feeds arbitrary bytes to the document reader, then takes what it read where
// opening a document and the layout commands take it, without a window: the
// placement pass, the margin pass and the scroll ranges of a view, sizing and
// the same passes again, and a paint of the view at the far end of the ranges.
// A document may hold any size or position, 64-bit extremes included.
#include "layout/Placering.h"

#include "editing/Handelselista.h"
#include "fileformat/DokFromXML.h"
#include "layout/MinStorlek.h"
#include "layout/Skrollomfang.h"
#include "model/Dokument.h"
#include "render/Bildmalning.h"
#include "surface/Grafik.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace
{

// The picture pane of a new window.
constexpr int kBredd = 784;
constexpr int kHojd = 584;

Skrollomfang PlaceraOchMat(Dokument& dok)
{
    JusteraAllasPositioner(dok);
    AnpassaPositionSetYtterstaPunkten(dok);
    return BeraknaSkrollomfang(dok.ytterstaPunkten, BildSkala(dok.DokumentParametrar), kBredd, kHojd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    DokFromXML(dok, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    RenumberAll(dok);
    PlaceraOchMat(dok);
    JusteraAllasStorlek(dok);
    const Skrollomfang omfang = PlaceraOchMat(dok);

    // A small view: every element is still placed, measured and clipped.
    QImage bild(64, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&bild);
    Grafik g(&painter, bild.width(), bild.height());
    RitaBilden(dok, g, omfang.hMaximum, omfang.vMaximum, {});
    return 0;
}

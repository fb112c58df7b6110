#pragma once
// Small analyses built box by box for the layout tests: sizes are set by hand so
// placement numbers do not depend on text metrics.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <memory>

inline void Size(QORSObjekt& e, qint64 w, qint64 h)
{
    e.w = w;
    e.h = h;
}

// An event appended to the document, linked to the event before it.
inline std::shared_ptr<Handelse> AddEvent(Dokument& dok, qint64 w = 120, qint64 h = 50, qint64 rad = 0)
{
    auto e = Handelse::Create(QStringLiteral("E"), dok.Handelserna.isEmpty() ? nullptr : dok.Handelserna.last());
    Size(*e, w, h);
    e->rad = rad;
    dok.Handelserna.append(e);
    return e;
}

// A cause under an event or a cause.
inline std::shared_ptr<Orsak> AddCause(const std::shared_ptr<QORSObjekt>& owner, qint64 w = 100, qint64 h = 30)
{
    auto o = Orsak::Create(QStringLiteral("c"), owner);
    owner->AddOrsak(o);
    Size(*o, w, h);
    return o;
}

inline std::shared_ptr<Avvikelse> AddDeviation(const std::shared_ptr<Handelse>& e)
{
    e->Avvikelsen = Avvikelse::Create(QStringLiteral("a"), e);
    return e->Avvikelsen;
}

// A barrier with an empty label (no field shown).
inline std::shared_ptr<Barriar> AddBarrier(const std::shared_ptr<Handelse>& e)
{
    e->Barriaren = Barriar::Create(QStringLiteral("b"), e);
    e->Barriaren->dennaKolumnRitas = QList<bool>(5, false);
    return e->Barriaren;
}

inline std::shared_ptr<Fritext> AddTextBox(
    const std::shared_ptr<Handelse>& e, qint64 x, qint64 y, qint64 w = 50, qint64 h = 20)
{
    auto t = Fritext::Create(QStringLiteral("t"), e);
    e->AddFritext(t);
    t->Xpos = x;
    t->Ypos = y;
    Size(*t, w, h);
    return t;
}

inline std::unique_ptr<Dokument> NewDokument()
{
    auto dok = std::make_unique<Dokument>();
    FillDocumentDefaults(*dok);
    return dok;
}

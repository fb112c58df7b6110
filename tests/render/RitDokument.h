#pragma once
// Small analyses for the drawing tests: a document with the defaults of a new
// window, and events and parts placed exactly where a test wants them.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "render/Omgivning.h"

#include <QColor>
#include <memory>

inline std::unique_ptr<Dokument> NyttDokument()
{
    auto dok = std::make_unique<Dokument>();
    FillDocumentDefaults(*dok);
    return dok;
}

template <typename Element> void Placera(Element& element, qint64 x, qint64 y, qint64 w, qint64 h)
{
    element.Xpos = x;
    element.Ypos = y;
    element.w = w;
    element.h = h;
}

inline std::shared_ptr<Handelse> LaggTillHandelse(Dokument& dok, qint64 x, qint64 y, qint64 w, qint64 h)
{
    auto event
        = Handelse::Create(QStringLiteral("Event"), dok.Handelserna.isEmpty() ? nullptr : dok.Handelserna.back());
    Placera(*event, x, y, w, h);
    dok.Handelserna.append(event);
    return event;
}

inline std::shared_ptr<Orsak> LaggTillOrsak(QORSObjekt& owner, qint64 x, qint64 y, qint64 w, qint64 h)
{
    auto orsak = Orsak::Create(QStringLiteral("Cause"), owner.shared_from_this());
    Placera(*orsak, x, y, w, h);
    owner.AddOrsak(orsak);
    return orsak;
}

// The selection frames draw in a highlight colour the tests choose.
constexpr QRgb kHighlight = 0xFF00C000;

struct HighlightFixed {
    HighlightFixed()
    {
        SetHighlightColourSource([] { return Colour::fromQColor(QColor::fromRgba(kHighlight)); });
    }
    ~HighlightFixed() { SetHighlightColourSource(nullptr); }
};

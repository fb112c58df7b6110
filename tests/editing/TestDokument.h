#pragma once
// Small documents for the editing tests.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <memory>

// An event with every kind of part: a deviation, a barrier, two top causes, the
// first with a sub-cause that has one of its own, and two text boxes.
inline std::shared_ptr<Handelse> FullHandelse(const QString& namn)
{
    auto handelse = Handelse::Create(namn);
    handelse->Avvikelsen = Avvikelse::Create(QString(), handelse);
    handelse->Barriaren = Barriar::Create(namn + QStringLiteral(" barriär"), handelse);
    auto orsak = Orsak::Create(namn + QStringLiteral(" orsak 1"), handelse);
    handelse->AddOrsak(orsak);
    auto under = Orsak::Create(namn + QStringLiteral(" orsak 1.1"), orsak);
    orsak->AddOrsak(under);
    under->AddOrsak(Orsak::Create(namn + QStringLiteral(" orsak 1.1.1"), under));
    handelse->AddOrsak(Orsak::Create(namn + QStringLiteral(" orsak 2"), handelse));
    handelse->AddFritext(Fritext::Create(namn + QStringLiteral(" text 1"), handelse));
    handelse->AddFritext(Fritext::Create(namn + QStringLiteral(" text 2"), handelse));
    return handelse;
}

// A full event with the document's columns, as the new-event command makes it.
inline std::shared_ptr<Handelse> NyHandelse(const Dokument& dok, const QString& namn)
{
    auto handelse = FullHandelse(namn);
    handelse->DefineKolumner(dok.HKolumnNamn);
    return handelse;
}

// A document with the defaults of a new window and `antal` full events, unnumbered.
inline std::unique_ptr<Dokument> NyttDokument(int antal = 0)
{
    auto dok = std::make_unique<Dokument>();
    FillDocumentDefaults(*dok);
    for (int i = 0; i < antal; ++i)
        dok->Handelserna.append(NyHandelse(*dok, QStringLiteral("Händelse %1").arg(i + 1)));
    return dok;
}

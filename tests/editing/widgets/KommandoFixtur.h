#pragma once
// A document window with an analysis of full events, laid out and recorded as
// its latest snapshot, and the scripted dialogs that answer for the user.
#include "../../docwindow/WindowControls.h"
#include "../TestDokument.h"
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/SetEventPlaceFonster.h"
#include "docwindow/HandelseFonster.h"
#include "editing/Autosparfil.h"
#include "editing/ElementPlats.h"
#include "editing/Handelselista.h"
#include "editing/widgets/Kommandon.h"
#include "fileformat/DokToXML.h"
#include "layout/MinStorlek.h"
#include "layout/Placering.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

// A scripted dialog run: OK, or Cancel.
inline std::function<int(QDialog&)> Svar(bool ok)
{
    return [ok](QDialog&) { return ok ? int(QDialog::Accepted) : int(QDialog::Rejected); };
}

// Answers the placement dialog with the row `rad`, after checking how many rows
// it offers and which it preselected.
inline std::function<int(QDialog&)> Placering(int rad, int erbjudna, int forvald)
{
    return [=](QDialog& dialog) {
        auto& fonster = static_cast<SetEventPlaceFonster&>(dialog);
        EXPECT_EQ(fonster.PopupPlacering->count(), erbjudna);
        EXPECT_EQ(fonster.PopupPlacering->currentIndex(), forvald);
        fonster.PopupPlacering->setCurrentIndex(rad);
        fonster.PushButton1->click();
        return fonster.result();
    };
}

// The event dialog left with OK, untouched.
inline int TryckOK(QDialog& dialog)
{
    static_cast<EditHandelseFonster&>(dialog).OKButton->click();
    return dialog.result();
}

class KommandoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUserInteraction(&script);
        kopieratElement.reset();
        fonster = NyttFonster(3);
    }

    void TearDown() override
    {
        for (auto* f : { fonster.get(), annat.get() }) {
            if (f) {
                Analysis(*f).andrad = false;
                f->close();
            }
        }
        fonster.reset();
        annat.reset();
        kopieratElement.reset();
        SetUserInteraction(nullptr);
    }

    // Closed without the question, so the window gives up its autosave file.
    static void Stang(std::unique_ptr<HandelseFonster>& f)
    {
        if (!f)
            return;
        Analysis(*f).andrad = false;
        f->close();
        f.reset();
    }

    // The test's window gets an analysis of `antal` full events instead.
    void Byt(int antal)
    {
        Stang(fonster);
        fonster = NyttFonster(antal);
    }

    // A window whose analysis has `antal` full events, laid out, with one snapshot, unchanged.
    std::unique_ptr<HandelseFonster> NyttFonster(int antal)
    {
        return NyttFonster([antal](Dokument& dok) {
            for (int i = 0; i < antal; ++i)
                dok.Handelserna.append(NyHandelse(dok, QStringLiteral("Händelse %1").arg(i + 1)));
        });
    }

    // A window whose analysis `fyll` makes, laid out, with one snapshot, unchanged.
    std::unique_ptr<HandelseFonster> NyttFonster(const std::function<void(Dokument&)>& fyll)
    {
        auto f = std::make_unique<HandelseFonster>();
        f->show();
        Dokument& dok = Analysis(*f);
        fyll(dok);
        f->document().change(AnalysisDocument::Renumber, {});
        JusteraAllasStorlek(dok);
        f->document().change(AnalysisDocument::Place, {});
        f->document().change(AnalysisDocument::Measure, {});
        dok.undoPoint = -1;
        f->document().change(AnalysisDocument::Snapshot, {});
        dok.andrad = false;
        script.clearShown();
        return f;
    }

    Dokument& dok() { return Analysis(*fonster); }
    std::shared_ptr<Handelse> H(int nummer) { return dok().Handelserna[nummer - 1]; }

    void Valj(const std::shared_ptr<QORSObjekt>& element) { Markera(dok(), element); }

    // The window is up to date after a change: ids follow the order, the table
    // shows the selection, nothing lies left of the margins, and the latest
    // snapshot and the autosave file hold the document as it stands.
    void ExpectUppdaterat(HandelseFonster& f)
    {
        const Dokument& d = f.document().analysis();
        for (qsizetype i = 0; i < d.Handelserna.size(); ++i)
            EXPECT_EQ(d.Handelserna[i]->IDNRStr, QStringLiteral("H%1").arg(i + 1));
        EXPECT_EQ(GetDetta(f.tablePane(), huvudtabellen(f)->ListIndex()), d.valtElement);
        EXPECT_GE(huvudtabellen(f)->rowCount(), d.Handelserna.size());
        for (const auto& h : d.Handelserna) {
            EXPECT_GE(h->Xpos, Distans(d));
            EXPECT_GE(h->Ypos, GridSize(d));
        }
        const QByteArray text = DokToXMLText(d);
        EXPECT_EQ(d.undoStates.at(d.undoPoint), text);
        EXPECT_EQ(d.undoPoint, d.undoStates.lastIndex());
        QFile fil(d.autosparfil);
        ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
        EXPECT_EQ(fil.readAll(), text);
        EXPECT_TRUE(d.andrad);
    }

    // Snapshots recorded since the window was filled.
    qsizetype NyaSteg(const HandelseFonster& f) const { return f.document().analysis().undoStates.size() - 1; }
    qsizetype NyaSteg() const { return NyaSteg(*fonster); }

    // The dialogs run, by class name.
    QStringList Dialoger() const
    {
        QStringList namn;
        for (const auto& steg : script.shown)
            if (steg.kind == ScriptedUserInteraction::Step::Kind::Dialog)
                namn.append(steg.detail);
        return namn;
    }

    ScriptedUserInteraction script;
    std::unique_ptr<HandelseFonster> fonster;
    std::unique_ptr<HandelseFonster> annat;
};

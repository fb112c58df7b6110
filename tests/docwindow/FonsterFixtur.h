#pragma once
// A real document window shown offscreen, at the size it opens with or with an
// 800 x 600 content area, and the scripted dialogs that answer for the user.
#include "AnalysisSetup.h"
#include "ScriptedUserInteraction.h"
#include "WindowControls.h"
#include "docwindow/HandelseFonster.h"
#include "table/Tabell.h"
#include "table/chpListbox.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A real document window shown offscreen at the size it opens with, and the
// scripted dialogs that answer for the user.
class VisatFonsterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUserInteraction(&script);
        fonster = std::make_unique<HandelseFonster>();
        fonster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fonster.get()));
    }

    void TearDown() override
    {
        // Closed without the question, so the window gives up its autosave file;
        // a cell edit left open would count as a change.
        huvudtabellen(*fonster)->AvbrytCellEditor();
        Analysis(*fonster).andrad = false;
        fonster->close();
        fonster.reset();
        SetUserInteraction(nullptr);
    }

    ScriptedUserInteraction script;
    std::unique_ptr<HandelseFonster> fonster;
};

// The window with an 800 x 600 content area, nothing shown yet.
class FonsterTest : public VisatFonsterTest
{
protected:
    void SetUp() override
    {
        VisatFonsterTest::SetUp();
        if (HasFatalFailure())
            return;
        SattInnehall(800, 600);
        script.clearShown();
    }

    // Resizes the window so that its content area is w x h.
    void SattInnehall(int w, int h)
    {
        const QSize nu = innehall(*fonster)->size();
        fonster->resize(fonster->width() + w - nu.width(), fonster->height() + h - nu.height());
        QCoreApplication::processEvents();
        ASSERT_EQ(innehall(*fonster)->size(), QSize(w, h));
    }

    // Adds an event titled `titel` at the end of the analysis, numbered and in the table.
    std::shared_ptr<Handelse> NyHandelse(const QString& titel)
    {
        auto handelse = Handelse::Create(titel);
        handelse->DefineKolumner(Analysis(*fonster).HKolumnNamn);
        Analysis(*fonster).Handelserna.append(handelse);
        fonster->document().change(AnalysisDocument::Renumber, {});
        FyllTabellen(fonster->tablePane());
        return handelse;
    }
};

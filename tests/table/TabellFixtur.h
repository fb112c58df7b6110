#pragma once
// A document window holding a small analysis of every kind, with helpers to
// click cells of its table.
#include "../docwindow/FonsterFixtur.h"
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "table/TabellModell.h"
#include "table/chpListbox.h"

#include <QLineEdit>
#include <QSignalSpy>

class TabellTest : public FonsterTest
{
protected:
    void SetUp() override
    {
        FonsterTest::SetUp();
        // Two events, each with 2 text boxes, a deviation, a barrier and 5 causes: 10 rows each.
        Analysis(*fonster).Handelserna = GenerateAnalys(2)->Handelserna;
        fonster->document().change(AnalysisDocument::Renumber, {});
        FyllTabellen(fonster->tablePane());
        fonster->document().change(AnalysisDocument::Snapshot, {});
        Analysis(*fonster).andrad = false;
    }

    chpListbox& Tabell() { return *huvudtabellen(*fonster); }

    // The row of an element; -1 when none.
    int Rad(const std::shared_ptr<QORSObjekt>& element)
    {
        for (int i = 0; i < Tabell().rowCount(); ++i)
            if (GetDetta(fonster->tablePane(), i) == element)
                return i;
        return -1;
    }

    void VisaTabellen()
    {
        fonster->_ViewHelSkarm_Action();
        ASSERT_TRUE(Tabell().isVisible());
        QCoreApplication::processEvents();
    }

    QPoint Mitt(int row, int column) { return Tabell().visualRect(Tabell().Modell().index(row, column)).center(); }

    // A single click: it counts once the double-click interval has passed.
    void Klicka(int row, int column)
    {
        QSignalSpy klick(&Tabell(), &chpListbox::CellClick);
        QTest::mouseClick(Tabell().viewport(), Qt::LeftButton, {}, Mitt(row, column));
        ASSERT_TRUE(!klick.isEmpty() || klick.wait(10 * QApplication::doubleClickInterval()));
    }

    // A double click as the platform delivers it: press, release, double click,
    // release, the second click going to whatever lies under the mouse by then.
    void DubbelKlicka(int row, int column)
    {
        const QPoint p = Mitt(row, column);
        QTest::mouseClick(Tabell().viewport(), Qt::LeftButton, {}, p);
        QWidget* under = Tabell().viewport()->childAt(p);
        if (!under)
            under = Tabell().viewport();
        const QPoint q = under->mapFrom(Tabell().viewport(), p);
        QTest::mouseDClick(under, Qt::LeftButton, {}, q);
        QTest::mouseRelease(under, Qt::LeftButton, {}, q);
    }

    // A key typed into the open editor; Return ends the edit once the event loop has run.
    void Tryck(Qt::Key key)
    {
        QTest::keyClick(Editor(), key);
        QCoreApplication::processEvents();
    }

    QLineEdit* Editor() { return qobject_cast<QLineEdit*>(Tabell().AktivCellEditor()); }

    std::shared_ptr<Handelse> Forsta() { return Analysis(*fonster).Handelserna[0]; }
};

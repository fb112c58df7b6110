// Every window of the program opens within the room its screen leaves: each
// dialog with its buttons in sight, the document window with its scroll bars and
// a least size that fits. The test command runs these on a 1600 x 1000 screen at
// display scales 1, 1.5 and 2 as well (1600 x 1000, 1067 x 667 and 800 x 500
// window pixels); where a window fits, it keeps the size it was drawn for.
#include "../docwindow/FonsterFixtur.h"
#include "AnalysisSetup.h"
#include "Hjul.h"
#include "app/widgets/AboutFonster.h"
#include "dialogs/EditAvvikelseFonster.h"
#include "dialogs/EditBarriarFonster.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/EditOrsakFonster.h"
#include "dialogs/EditTextFonster.h"
#include "dialogs/SetEventPlaceFonster.h"
#include "dialogs/dialogFonster.h"
#include "docwindow/HandelseFonster.h"
#include "docwindow/Innehall.h"
#include "exchange/widgets/LopTextFonster.h"
#include "exchange/widgets/Utbyte.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/widgets/Skarmyta.h"
#include "platform/widgets/WheelAfterFocus.h"
#include "prefs/wiHPrefs.h"
#include "render/Utskriftsyta.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPageLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// The room the screen leaves for the shown window's content: the area less the
// frame, and at a fractional display scale two pixels below and to the right
// that rounding to device pixels can lose.
QRect Rum(const QWidget& fonster)
{
    const int avrundning = fonster.devicePixelRatio() == std::floor(fonster.devicePixelRatio()) ? 0 : 2;
    return fonster.screen()->availableGeometry().marginsRemoved(
        fonster.windowHandle()->frameMargins() + QMargins(0, 0, avrundning, avrundning));
}

QRect PaSkarmen(const QWidget& w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

// The shown window lies within the room, and so does each of the controls, whole
// and not scrolled away.
void ControlsWithinTheRoom(const QWidget& fonster, const QList<const QWidget*>& kontroller)
{
    const QRect rum = Rum(fonster);
    EXPECT_TRUE(rum.contains(fonster.geometry())) << "window " << fonster.geometry().height() << " high";
    for (const QWidget* kontroll : kontroller) {
        ASSERT_NE(kontroll, nullptr);
        SCOPED_TRACE(kontroll->objectName().toStdString());
        EXPECT_TRUE(kontroll->isVisible());
        EXPECT_TRUE(rum.contains(PaSkarmen(*kontroll)));
        EXPECT_EQ(kontroll->visibleRegion(), QRegion(kontroll->rect())) << "partly scrolled away or cut off";
    }
    // What scrolls lies whole within the scrolled area: no control reaches into the foot.
    if (const auto* rullyta = fonster.findChild<QScrollArea*>()) {
        for (const QWidget* kontroll : rullyta->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(kontroll->isHidden() || rullyta->widget()->rect().contains(kontroll->geometry()))
                << kontroll->objectName().toStdString();
    }
}

// As ControlsWithinTheRoom; and a window drawn smaller than the room keeps its
// size and does not scroll.
void InomSkarmen(const QWidget& fonster, QSize ritad, const QList<const QWidget*>& kontroller)
{
    ControlsWithinTheRoom(fonster, kontroller);
    const QRect rum = Rum(fonster);
    if (ritad.width() <= rum.width() && ritad.height() <= rum.height()) {
        EXPECT_EQ(fonster.size(), ritad);
        EXPECT_EQ(fonster.findChild<QScrollArea*>(), nullptr);
    }
}

// A scrolled dialog opens with its focused field in sight. The wheel turned over
// the lists and number fields of any dialog, scrolled or not, changes none that
// the user has not clicked or tabbed into, the one the dialog opens in too (Page
// Setup opens in its paper size).
void RullarUtanAttAndra(QWidget& fonster)
{
    const auto* rullyta = fonster.findChild<QScrollArea*>(QStringLiteral("rullyta"));
    const QWidget* fokus = fonster.focusWidget();
    if (rullyta && fokus && rullyta->widget()->isAncestorOf(fokus)) {
        EXPECT_FALSE(fokus->visibleRegion().isEmpty()) << "focused " << fokus->objectName().toStdString();
    }
    QList<QWidget*> kontroller;
    for (QComboBox* lista : fonster.findChildren<QComboBox*>())
        kontroller.append(lista);
    for (QAbstractSpinBox* tal : fonster.findChildren<QAbstractSpinBox*>())
        kontroller.append(tal);
    for (QWidget* kontroll : kontroller) {
        if (!kontroll->isVisible())
            continue;
        const auto varde = [kontroll] {
            const auto* lista = qobject_cast<const QComboBox*>(kontroll);
            return lista ? lista->currentText() : static_cast<const QAbstractSpinBox*>(kontroll)->text();
        };
        const QString fore = varde();
        HjuletNer(*kontroll);
        EXPECT_EQ(varde(), fore) << "the wheel changed " << kontroll->objectName().toStdString();
    }
}

class SkarmTest : public VisatFonsterTest
{
protected:
    void SetUp() override
    {
        VisatFonsterTest::SetUp();
        WheelOnlyAfterFocusInDialogs(*qApp); // as the program does at start
        handelse = Handelse::Create(QStringLiteral("E"));
    }

    // The next dialog the seam runs is shown and checked, then cancelled. Its
    // buttons are those named and those of its button box; a dialog that Qt lays
    // out is drawn at the size it asks for.
    void Visa(const QStringList& knappar)
    {
        ++vantade;
        script.dialogs.append([this, knappar](QDialog& d) {
            const QSize ritad = d.layout() ? d.sizeHint() : d.size();
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            SCOPED_TRACE(d.metaObject()->className() + (' ' + d.objectName().toStdString()));
            InomSkarmen(d, ritad, Knappar(d, knappar));
            RullarUtanAttAndra(d);
            ++visade;
            return 0;
        });
    }

    static QList<const QWidget*> Knappar(const QDialog& d, const QStringList& namn)
    {
        QList<const QWidget*> knappar;
        for (const QString& n : namn)
            knappar.append(d.findChild<QPushButton*>(n));
        for (const QDialogButtonBox* rad : d.findChildren<QDialogButtonBox*>())
            for (const QAbstractButton* knapp : rad->buttons())
                knappar.append(knapp);
        return knappar;
    }

    std::shared_ptr<Handelse> handelse;
    int vantade = 0;
    int visade = 0;
};

} // namespace

// The CTest runs on a given screen name its size in window pixels, so that a
// configuration the platform ignored cannot pass unseen.
TEST_F(SkarmTest, RunsOnTheScreenItWasGiven)
{
    const QString given = qEnvironmentVariable("ELVOR_SKARM");
    if (given.isEmpty())
        GTEST_SKIP() << "no screen given";
    const QSize storlek = fonster->screen()->availableGeometry().size();
    EXPECT_EQ(QStringLiteral("%1x%2").arg(storlek.width()).arg(storlek.height()).toStdString(), given.toStdString());
}

TEST_F(SkarmTest, EveryDialogOpensWithinTheScreenWithItsButtonsInSight)
{
    const QStringList okAvbryt = { QStringLiteral("OKButton"), QStringLiteral("PushButton2") };
    Visa(okAvbryt);
    EditHandelseFonster(fonster.get()).DoDialog(handelse);
    Visa({ QStringLiteral("OKButton"), QStringLiteral("CancelButton"), QStringLiteral("ResetButton") });
    EditAvvikelseFonster(fonster.get()).DoDialog(Avvikelse::Create({}, handelse));
    Visa(okAvbryt);
    EditBarriarFonster(fonster.get()).DoDialog(Barriar::Create({}, handelse));
    Visa(okAvbryt);
    EditOrsakFonster(fonster.get()).DoDialog(Orsak::Create({}, handelse));
    Visa(okAvbryt);
    EditTextFonster(fonster.get()).DoDialog(Fritext::Create({}, handelse));
    Visa({ QStringLiteral("PushButton1") });
    SetEventPlaceFonster(fonster.get()).DoDialog(2);
    Visa({ QStringLiteral("okButton"), QStringLiteral("avbrytButton"), QStringLiteral("nejButton") });
    Question fraga { QStringLiteral("Save"), QStringLiteral("Save the changes?"),
        { QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel") }, 0, 2, fonster.get() };
    AskWithDialogFonster(fraga);
    Visa({ QStringLiteral("OKKnapp"), QStringLiteral("AvbrytKnapp") });
    wiHPrefs(fonster.get()).DoPrefs(*fonster);
    Visa({});
    SetupPrinterSetup(*fonster);
    EXPECT_EQ(visade, vantade);
}

// The print dialog grows below when its options are shown: it stays within the
// room, Print and Cancel in sight, and scrolls what does not fit.
TEST_F(SkarmTest, ThePrintDialogStaysWithinTheScreenWithItsOptionsShown)
{
    Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"),
        PageSetupText(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))));
    script.dialogs.append([](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QPushButton* alternativ = nullptr;
        for (QPushButton* knapp : d.findChildren<QPushButton*>())
            if (knapp->text().contains(QStringLiteral("Options")))
                alternativ = knapp;
        if (!alternativ) {
            ADD_FAILURE() << "no Options button";
            return 0;
        }
        for (const char* visade : { "options shown", "options hidden" }) {
            SCOPED_TRACE(visade);
            QTest::mouseClick(alternativ, Qt::LeftButton);
            QCoreApplication::processEvents();
            ControlsWithinTheRoom(d, Knappar(d, {}));
            RullarUtanAttAndra(d);
        }
        return 0;
    });
    fonster->MenyVal("FilePrint");
    EXPECT_TRUE(script.dialogs.isEmpty());
}

// The printer's Properties, which the print dialog opens over itself, open within
// the room too, OK and Cancel in sight, what does not fit scrolling.
TEST_F(SkarmTest, ThePrintersPropertiesOpenWithinTheScreen)
{
    Analysis(*fonster).DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"),
        PageSetupText(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10))));
    bool visade = false;
    script.dialogs.append([&visade](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* egenskaper = d.findChild<QPushButton*>(QStringLiteral("properties"));
        if (!egenskaper || !egenskaper->isEnabled()) {
            ADD_FAILURE() << "no Properties button to press";
            return 0;
        }
        // Qt runs the properties itself, modal: they are looked at from within their run.
        QTimer::singleShot(0, &d, [&d, &visade] {
            auto* egna = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!egna || egna == &d)
                return;
            visade = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(egna));
            ControlsWithinTheRoom(*egna, Knappar(*egna, {}));
            RullarUtanAttAndra(*egna);
            egna->reject();
        });
        QTest::mouseClick(egenskaper, Qt::LeftButton);
        return 0;
    });
    fonster->MenyVal("FilePrint");
    EXPECT_TRUE(script.dialogs.isEmpty());
    EXPECT_TRUE(visade);
}

TEST_F(SkarmTest, TheAboutWindowOpensWithinTheScreen)
{
    QPointer<AboutFonster> om = AboutFonster::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(om));
    InomSkarmen(*om, QSize(500, 400), { om->findChild<QPushButton*>() });
    om->close();
}

TEST_F(SkarmTest, TheTextWindowOpensWithinTheScreen)
{
    ASSERT_TRUE(fonster->MenyVal("FileExporteraText"));
    QPointer<LopTextFonster> text;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<LopTextFonster*>(w); t && t->isVisible())
            text = t;
    ASSERT_TRUE(text);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(text));
    InomSkarmen(*text, QSize(600, 400 + text->menuBar()->height()), {});
    text->close();
}

// The window opens with its content at 800 x 600 where the screen has the room,
// else no larger than the room; its least size fits the room as well.
TEST_F(SkarmTest, TheDocumentWindowOpensWithinTheScreenAndCanShrinkToIt)
{
    const QRect rum = Rum(*fonster);
    EXPECT_TRUE(rum.contains(fonster->geometry()));
    for (QWidget* list : { static_cast<QWidget*>(hScroll(*fonster)), static_cast<QWidget*>(vScroll(*fonster)) })
        EXPECT_TRUE(rum.contains(PaSkarmen(*list))) << list->objectName().toStdString();
    EXPECT_LE(fonster->minimumSizeHint().height(), rum.height());
    EXPECT_LE(fonster->minimumSizeHint().width(), rum.width());
    // The menu bar and the toolbar.
    const QSize runt = fonster->size() - innehall(*fonster)->size();
    EXPECT_EQ(fonster->size(), (QSize(800, 600) + runt).boundedTo(rum.size()));
    EXPECT_EQ(innehall(*fonster)->minimumSize(), QSize(640, 480).boundedTo(rum.size() - runt));
}

// The window manager places the shown window with its frame 15 pixels below the
// screen's foot: once framed, the window moves up just onto the screen, still
// fitted to the room.
TEST_F(SkarmTest, TheDocumentWindowFramedOffTheScreenComesBackOntoIt)
{
    const QRect yta = fonster->screen()->availableGeometry();
    const QMargins ram = fonster->windowHandle()->frameMargins();
    fonster->windowHandle()->setFramePosition(
        QPoint(yta.left(), yta.bottom() + 1 - fonster->height() - ram.top() - ram.bottom() + 15));
    QCoreApplication::processEvents();
    const QRect plats = fonster->geometry().marginsAdded(ram);
    EXPECT_TRUE(yta.contains(plats)) << "the frame ends at " << plats.bottom();
    EXPECT_EQ(fonster->geometry().bottom(), Rum(*fonster).bottom()) << "moved further than it needs";
    EXPECT_TRUE(Rum(*fonster).contains(fonster->geometry()));
}

// The five element edit dialogs as a user sees them, shown: what the title field
// shows when the dialog opens, and the preview after a colour is picked, read
// from what the window put on the screen rather than from a fresh rendering.
#include "ElementDialogFixtur.h"
#include "dialogs/EditAvvikelseFonster.h"
#include "dialogs/EditBarriarFonster.h"
#include "dialogs/EditHandelseFonster.h"
#include "dialogs/EditOrsakFonster.h"
#include "dialogs/EditTextFonster.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <limits>

namespace
{

const QString kLangTitel = QStringLiteral("Pump kept running at full flow although the operator had closed the "
                                          "valve on the return line of the cooling circuit");
constexpr qint64 kStortTal = std::numeric_limits<qint64>::max();

// A long title (the text box: a long text), a text size of 20 and white
// colours, so that nothing in a preview is green yet.
template <class Element> void Forbered(Element& e)
{
    e.namn = kLangTitel;
    e.beskrivning = kLangTitel;
    e.lineSize = 2;
    e.fontSize = 20;
    e.frameColor = Colour(0xFFFFFF);
    e.backColor = Colour(0xFFFFFF);
    e.textColor = Colour(0x01FFFFFF);
}

struct Fall {
    const char* namn;
    // Runs the dialog on a prepared element whose field `tal` holds the number.
    std::function<bool(qint64 tal)> kor;
    const char* titel; // the field that opens selected with the focus
    const char* tal; // the number field
    int farg; // the swatch picked from
    const char* prov; // the preview that shows that swatch's colour
};

QList<Fall> Fallen()
{
    const auto handelse = [](qint64 tal) {
        auto h = Handelse::Create({});
        Forbered(*h);
        h->lineSize = tal;
        return EditHandelseFonster().DoDialog(h);
    };
    const auto avvikelse = [](qint64 tal) {
        auto a = Avvikelse::Create({}, Handelse::Create(QStringLiteral("E")));
        Forbered(*a);
        a->lineSize = a->lineSize2 = tal;
        a->frameColor2 = a->backColor2 = Colour(0xFFFFFF);
        return EditAvvikelseFonster().DoDialog(a);
    };
    const auto barriar = [](qint64 tal) {
        auto b = Barriar::Create({}, Handelse::Create(QStringLiteral("E")));
        Forbered(*b);
        b->fontSize = tal;
        return EditBarriarFonster().DoDialog(b);
    };
    const auto orsak = [](qint64 tal) {
        auto o = Orsak::Create({}, Handelse::Create(QStringLiteral("E")));
        Forbered(*o);
        o->lineSize = tal;
        return EditOrsakFonster().DoDialog(o);
    };
    const auto text = [](qint64 tal) {
        auto t = Fritext::Create({}, Handelse::Create(QStringLiteral("E")));
        Forbered(*t);
        t->fontSize = tal;
        return EditTextFonster().DoDialog(t);
    };
    return {
        { "event", handelse, "namnField", "linesizeField", 1, "exempelBild" },
        { "deviation, first box", avvikelse, "namnField", "linesizeField", 1, "exempelBild" },
        { "deviation, second box", avvikelse, "namnField", "linesizeField1", 4, "exempelBild1" },
        { "barrier", barriar, "namnField", "textsizeField", 1, "exempelBild" },
        { "cause", orsak, "namnField", "linesizeField", 1, "exempelBild" },
        { "text box", text, "beskrivningField", "textsizeField", 2, "exempelBild" },
    };
}

// The pixels of the widget as its window last put them on the screen.
QImage PaSkarmen(QWidget& widget)
{
    QCoreApplication::processEvents();
    const QPoint i = widget.mapTo(widget.window(), QPoint(0, 0));
    return widget.screen()
        ->grabWindow(widget.window()->winId(), i.x(), i.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// How many pixels are close to the colour: text is smoothed at its edges.
int Narliggande(const QImage& bild, QColor farg)
{
    int antal = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            antal += std::abs(c.red() - farg.red()) + std::abs(c.green() - farg.green())
                    + std::abs(c.blue() - farg.blue())
                < 60;
        }
    return antal;
}

// Where the field shows its text cursor, from its left edge.
int Markor(QLineEdit& falt)
{
    return falt.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

class VisadDialog : public ElementDialogTest
{
};

} // namespace

TEST_F(VisadDialog, OpensWithTheWholeTitleSelectedFocusedAndItsStartShown)
{
    for (const Fall& c : Fallen()) {
        SCOPED_TRACE(c.namn);
        NastaDialog([&c](QDialog& d) {
            QTest::qWait(50); // the window settles as a user would see it
            QWidget* titel = Kontroll<QWidget>(d, c.titel);
            EXPECT_EQ(d.focusWidget(), titel);
            if (auto* rad = qobject_cast<QLineEdit*>(titel)) {
                EXPECT_EQ(rad->selectedText().toStdString(), kLangTitel.toStdString());
                EXPECT_EQ(rad->cursorPosition(), 0);
                EXPECT_LT(Markor(*rad), 8) << "the title's start is out of sight";
            } else if (auto* yta = qobject_cast<QPlainTextEdit*>(titel)) {
                EXPECT_EQ(yta->textCursor().selectedText().toStdString(), kLangTitel.toStdString());
                EXPECT_EQ(yta->textCursor().position(), 0);
                EXPECT_EQ(yta->verticalScrollBar()->value(), 0);
            } else {
                ADD_FAILURE() << c.titel << " is no text field";
            }
            auto* tal = Kontroll<QLineEdit>(d, c.tal);
            EXPECT_EQ(tal->text().toStdString(), std::to_string(kStortTal));
            EXPECT_EQ(tal->cursorPosition(), 0);
            EXPECT_LT(Markor(*tal), 8) << "the number's start is out of sight";
        });
        EXPECT_FALSE(c.kor(kStortTal));
    }
}

TEST_F(VisadDialog, APickedColourShowsInThePreviewAtOnce)
{
    const QColor gron(0, 0x80, 0);
    for (const Fall& c : Fallen()) {
        SCOPED_TRACE(c.namn);
        NastaDialog([&](QDialog& d) {
            QWidget* prov = Kontroll<QWidget>(d, c.prov);
            EXPECT_EQ(Narliggande(PaSkarmen(*prov), gron), 0);
            script.colours = { Colour::fromQColor(gron) };
            // The picker is answered at once: the pointer stays on the swatch.
            QTest::mouseClick(Farg(d, c.farg), Qt::LeftButton);
            EXPECT_EQ(Farg(d, c.farg)->GetFarg(), Colour::fromQColor(gron));
            EXPECT_GT(Narliggande(PaSkarmen(*prov), gron), 40) << "the preview still shows the old colour";
        });
        EXPECT_FALSE(c.kor(20));
    }
}

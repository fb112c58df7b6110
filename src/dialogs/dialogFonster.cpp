/*
 * Shows a question with up to three buttons and reports which was pressed. AskWithDialogFonster
 * fits the question's buttons to the OK, Cancel and No places, runs a dialog and turns its answer
 * back into a button index. Inside, DoDialog resets confirmed, sets the texts and the height and
 * runs modally, while a click stores its answer through Svara.
 */
#include "dialogs/dialogFonster.h"

#include "dialogs/Kontroller.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Skarmyta.h"
#include "text/DynStrings.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace
{
// The height drawn for a statement of 61 pixels; growth is added to it, so the margins stay as
// drawn.
constexpr int kDrawnHeight = 127;
constexpr QRect kStatementPlace(20, 14, 360, 61);
constexpr int kButtonsTop = 87;
} // namespace

dialogFonster::dialogFonster(QWidget* parent)
    : QDialog(parent, kDialogRam)
{
    setObjectName(QStringLiteral("dialogFonster"));
    setFixedSize(400, kDrawnHeight);
    setWindowModality(Qt::WindowModal);

    statement = Placera(new QLabel(this), "statement", kStatementPlace);
    statement->setWordWrap(true);
    // Names of files and documents are shown as they are written, never as markup.
    statement->setTextFormat(Qt::PlainText);
    statement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    avbrytButton
        = Placera(new QPushButton(DynStrings::strCancel(), this), "avbrytButton", QRect(20, kButtonsTop, 80, 22));
    nejButton = Placera(new QPushButton(DynStrings::strNej(), this), "nejButton", QRect(112, kButtonsTop, 80, 22));
    okButton = Placera(new QPushButton(DynStrings::strOK(), this), "okButton", QRect(300, kButtonsTop, 80, 22));
    okButton->setDefault(true);
    // The focus goes OK, Cancel, No, although the buttons stand Cancel, No, OK from left to right.
    setTabOrder(okButton, avbrytButton);
    setTabOrder(avbrytButton, nejButton);
    HallInomSkarmen(*this, { avbrytButton, nejButton, okButton });

    connect(okButton, &QPushButton::clicked, this, [this] { Svara(1); });
    connect(avbrytButton, &QPushButton::clicked, this, [this] { Svara(0); });
    connect(nejButton, &QPushButton::clicked, this, [this] { Svara(-1); });
}

// Lengthens the dialog when the wrapped text is higher than its 61 pixels. A text of 100 needs 39
// more: the window becomes 166 high and the buttons move to 126. Sizes are reckoned from the
// constants, so repeated calls do not add up and a shorter text shrinks the dialog again.
void dialogFonster::GrowForStatement()
{
    const int needed = statement->heightForWidth(kStatementPlace.width()) - kStatementPlace.height();
    const int room = Skarmutrymme(*this).height() - kDrawnHeight;
    // The inner max keeps the upper bound from going below 0, for which std::clamp is undefined.
    const int grow = std::clamp(needed, 0, std::max(room, 0));
    setFixedSize(width(), kDrawnHeight + grow);
    statement->setGeometry(kStatementPlace.adjusted(0, 0, 0, grow));
    for (QPushButton* button : { avbrytButton, nejButton, okButton })
        button->move(button->x(), kButtonsTop + grow);
}

void dialogFonster::Svara(int answer)
{
    confirmed = answer;
    // No also ends as Accepted, so only confirmed tells it from OK.
    done(answer == 0 ? Rejected : Accepted);
}

int dialogFonster::DoDialog(QWidget* parent, const QString& title, const QString& text, const QString& okCaption,
    const QString& cancelCaption, const QString& noCaption, bool cancelIsDefault)
{
    // Cleared for each run, or Escape would return the answer of an earlier one.
    confirmed = 0;
    // The flags are passed along because setParent without them clears the window type and would
    // embed the dialog in its parent.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    setWindowTitle(title);
    statement->setText(text);
    // Comes after setText, since the height is measured from the new text.
    GrowForStatement();
    okButton->setText(okCaption);
    avbrytButton->setText(cancelCaption);
    nejButton->setText(noCaption);
    nejButton->setVisible(!noCaption.isEmpty());
    okButton->setDefault(!cancelIsDefault);
    avbrytButton->setDefault(cancelIsDefault);
    (cancelIsDefault ? avbrytButton : okButton)->setFocus();
    // Escape and the close box reject: the answer stays 0.
    Ui().execDialog(*this);
    return confirmed;
}

int AskWithDialogFonster(const Question& question)
{
    const int count = int(question.buttons.size());
    auto caption = [&](int i) { return i >= 0 && i < count ? question.buttons[i] : QString(); };
    // With no escape button given, the last button takes the Cancel place.
    const int cancel = question.escapeButton >= 0 ? question.escapeButton : count - 1;
    // OK is the default button, or the first other one where the default is Cancel;
    // No is the one left.
    const bool cancelIsDefault = question.defaultButton == cancel;
    const bool defaultShown = question.defaultButton >= 0 && question.defaultButton < count;
    int ok = defaultShown && !cancelIsDefault ? question.defaultButton : -1;
    int no = -1;
    // With buttons 0, 1, 2 and Cancel at 2, a default of 0 gives ok = 0 and no = 1. A default of 2
    // leaves ok at -1 at first, and the loop then fills in the same pair.
    for (int i = 0; i < count && no < 0; ++i) {
        if (i == ok || i == cancel)
            continue;
        if (ok < 0)
            ok = i;
        else
            no = i;
    }

    QWidget* over = question.parent ? question.parent : QApplication::activeWindow();
    dialogFonster dialog(over);
    const QString text
        = question.about.isEmpty() ? question.text : question.about + QStringLiteral("\n\n") + question.text;
    const int answer
        = dialog.DoDialog(over, question.title, text, caption(ok), caption(cancel), caption(no), cancelIsDefault);
    // Turns the codes 1, -1 and 0 into indices of question.buttons.
    switch (answer) {
    case 1:
        return ok;
    case -1:
        return no;
    default:
        return cancel;
    }
}

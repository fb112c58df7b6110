#include "dialogs/dialogFonster.h"

#include "app/DynStrings.h"
#include "dialogs/Kontroller.h"
#include "platform/UserInteraction.h"
#include "platform/widgets/Skarmyta.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

dialogFonster::dialogFonster(QWidget* parent)
    : QDialog(parent, kDialogRam)
{
    setObjectName(QStringLiteral("dialogFonster"));
    setFixedSize(400, 127);
    setWindowModality(Qt::WindowModal);

    statement = Placera(new QLabel(this), "statement", QRect(20, 14, 360, 61));
    statement->setWordWrap(true);
    statement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    avbrytButton = Placera(new QPushButton(DynStrings::strCancel(), this), "avbrytButton", QRect(20, 87, 80, 22));
    nejButton = Placera(new QPushButton(DynStrings::strNej(), this), "nejButton", QRect(112, 87, 80, 22));
    okButton = Placera(new QPushButton(DynStrings::strOK(), this), "okButton", QRect(300, 87, 80, 22));
    okButton->setDefault(true);
    setTabOrder(okButton, avbrytButton);
    setTabOrder(avbrytButton, nejButton);
    HallInomSkarmen(*this, { avbrytButton, nejButton, okButton });

    connect(okButton, &QPushButton::clicked, this, [this] { Svara(1); });
    connect(avbrytButton, &QPushButton::clicked, this, [this] { Svara(0); });
    connect(nejButton, &QPushButton::clicked, this, [this] { Svara(-1); });
}

void dialogFonster::Svara(int answer)
{
    confirmed = answer;
    done(answer == 0 ? Rejected : Accepted);
}

int dialogFonster::DoDialog(QWidget* parent, const QString& title, const QString& text, const QString& okCaption,
    const QString& cancelCaption, const QString& noCaption, bool cancelIsDefault)
{
    confirmed = 0;
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    setWindowTitle(title);
    statement->setText(text);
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
    const int cancel = question.escapeButton >= 0 ? question.escapeButton : count - 1;
    // OK is the default button, or the first other one where the default is Cancel;
    // No is the one left.
    const bool cancelIsDefault = question.defaultButton == cancel;
    const bool defaultShown = question.defaultButton >= 0 && question.defaultButton < count;
    int ok = defaultShown && !cancelIsDefault ? question.defaultButton : -1;
    int no = -1;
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
    const int answer = dialog.DoDialog(
        over, question.title, question.text, caption(ok), caption(cancel), caption(no), cancelIsDefault);
    switch (answer) {
    case 1:
        return ok;
    case -1:
        return no;
    default:
        return cancel;
    }
}

#pragma once
// The question dialog: a statement under a title with the buttons Cancel, No and
// OK (left to right) whose captions the caller chooses. OK answers 1; Cancel,
// Escape and the close box answer 0; No answers -1 and is shown only when its
// caption is not empty. The default button (Return, and the focus when the
// dialog opens) is OK, or Cancel where the caller asks for it. It sits over the
// window the question is about, modal to it.
//
// The interaction seam shows every question in it (AskWithDialogFonster).
#include <QDialog>

struct Question;
class QLabel;
class QPushButton;

class dialogFonster final : public QDialog
{
    Q_OBJECT
public:
    explicit dialogFonster(QWidget* parent = nullptr);

    // Fills the dialog, runs it over `parent` (none: where it was built) and returns 1, 0 or -1.
    int DoDialog(QWidget* parent, const QString& title, const QString& statement, const QString& okCaption,
        const QString& cancelCaption, const QString& noCaption, bool cancelIsDefault = false);

    // The answer of the last run.
    int confirmed = 0;

    QLabel* statement;
    QPushButton* avbrytButton;
    QPushButton* nejButton;
    QPushButton* okButton;

private:
    // The sheet is drawn with room for a statement of four lines or so; a longer
    // one (a question that names files by their whole paths) makes it taller, as
    // far as the screen has room, rather than being cut off. The buttons stay at
    // its foot.
    void GrowForStatement();
    void Svara(int answer);
};

// The question as the seam asks it, shown in a dialogFonster: the escape button
// becomes Cancel, the first other button OK, a third button No, and the question's
// default button stays the default wherever it stands, Cancel included; the answer
// is the index of the button chosen (Escape and the close box choose the escape button).
// The document a question is about stands above its text.
int AskWithDialogFonster(const Question& question);

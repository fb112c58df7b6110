#pragma once
// The test implementation of the interaction seam: it records every step shown
// and answers from queues filled by the test. An empty queue answers as a user
// who cancels (escape button, empty file name, no colour, dialog rejected).
#include "platform/UserInteraction.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class ScriptedUserInteraction final : public UserInteraction
{
public:
    struct Step {
        enum class Kind { Message, Question, OpenFile, SaveFile, Colour, Dialog, Popup, Reading, Beep };
        Kind kind;
        QString text; // message or question text, dialog title, colour prompt, popup entries (one a line)
        QString detail; // proposed save path, or the dialog's class name
        QPointer<QWidget> parent = {}; // the window a question names as its own
        QPointer<QWidget> activeWindow = {}; // the active window when a question or message came
        QStringList buttons = {}; // a question's buttons, or a save dialog's filter
        int defaultButton = -1; // a question's default and escape buttons
        int escapeButton = -1;
        QPoint at = {}; // where a popup opened, in screen coordinates
        QList<ReadingChoice> readings = {}; // the readings offered to choose among
        QString about = {}; // what a question names as the thing it asks about

        // A question in the replace question's form: OK and Cancel, Cancel the
        // default and the escape button.
        bool asksToReplace() const
        {
            return kind == Kind::Question && buttons == QStringList({ "OK", "Cancel" }) && defaultButton == 1
                && escapeButton == 1;
        }
    };

    // Queued answers, taken first to last.
    QList<int> questionAnswers;
    QStringList openFileNames;
    QStringList saveFileNames;
    QList<std::optional<Colour>> colours;
    // Each runs against the dialog (it may fill its controls) and returns its result code.
    QList<std::function<int(QDialog&)>> dialogs;
    // Runs at each message as it is shown, where set (a test looks at the files then).
    std::function<void(const QString&)> atMessage;
    // Popup choices by caption; a caption the menu lacks, or none queued, chooses nothing.
    QStringList popupChoices;
    // Readings chosen by name; a name not offered, or none queued, cancels.
    QStringList readingChoices;

    QList<Step> shown;
    // The labels of the work run with progress, apart from the steps shown.
    QStringList progressLabels;

    void showMessage(const QString& text) override;
    int ask(const Question& question) override;
    QString getOpenFileName(const QString& title, const QString& filter) override;
    QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    std::optional<Colour> pickColour(const QString& prompt, Colour initial) override;
    int execDialog(QDialog& dialog) override;
    int popupMenu(const QStringList& entries, QPoint at) override;
    int chooseReading(const QString& text, const QList<ReadingChoice>& readings) override;
    void beep() override;
    // Runs the work at once, its label listed.
    bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) override;

    // The texts of the messages shown, in order.
    QStringList messages() const;
    int beeps() const;
    // The entries of the popups shown, in order.
    QList<QStringList> popups() const;
    // The steps that offered readings to choose among, in order.
    QList<Step> readingQuestions() const;
    void clearShown() { shown.clear(); }
};

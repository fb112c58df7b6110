#pragma once
// Every modal step of the program (message box, question, open and save dialogs,
// colour picker, running an edit, placement, print or page setup dialog) and the
// beep go through this one interface. The program installs the Qt implementation;
// tests install ScriptedUserInteraction, which records what was shown and answers
// from queues, so no test ever blocks on a real modal dialog.
#include "platform/Colour.h"
#include "platform/Progress.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// A question of two or three buttons. The program shows it in its question dialog:
// the default button as OK, the escape button as Cancel, a third one as No.
struct Question {
    QString title;
    QString text;
    QStringList buttons; // captions
    int defaultButton = 0; // chosen by Return
    int escapeButton = -1; // chosen by Escape or closing the box; -1: the last button
    QWidget* parent = nullptr; // the window the question is about; none: the active window
    QString about = {}; // the document the question is about, named above its text; empty: none
};

// One of the ways of reading a file that the user chooses among: its name and
// the rows where the readings differ as it reads them, field by field, with the
// characters that other readings read otherwise marked.
struct ReadingChoice {
    QString name;
    QList<QStringList> rows;
    // The line of the file each row stands on, counted from 1.
    QList<qint64> lines;
    // For each row and field, the positions of the characters other readings read otherwise.
    QList<QList<QList<qsizetype>>> marked;
    // False for a reading that is not offered but may be chosen among every other one.
    bool offered = true;
    // True for the one reading the evidence supports, which is selected at first.
    bool preselected = false;
};

class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    virtual void showMessage(const QString& text) = 0;
    // The index of the chosen button.
    virtual int ask(const Question& question) = 0;
    // Empty text when the user cancels.
    virtual QString getOpenFileName(const QString& title, const QString& filter) = 0;
    // The save dialog asks nothing before it returns the name of an existing file:
    // the program asks itself, about the name it will really write.
    virtual QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) = 0;
    virtual std::optional<Colour> pickColour(const QString& prompt, Colour initial) = 0;
    // Runs a modal dialog; returns its result code (QDialog::Accepted or Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
    // A popup menu of the entries at a global screen point ("-" is a separator);
    // the index of the chosen entry, -1 when the menu closes without a choice.
    virtual int popupMenu(const QStringList& entries, QPoint at) = 0;
    // Shows `text` and the readings, each with its first rows; the index of the
    // reading chosen, -1 when the user cancels.
    virtual int chooseReading(const QString& text, const QList<ReadingChoice>& readings) = 0;
    virtual void beep() = 0;
    // Runs `work`, which touches nothing the window's thread uses meanwhile, and
    // shows its progress with a Cancel button once it takes long; `work` is told
    // through the Progress it is given whether to go on. False when cancelled.
    virtual bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) = 0;
};

// Runs `work` at once on this thread, without a word and never cancelled: the
// run of a seam that shows nothing. True.
bool RunAtOnce(const std::function<void(const Progress&)>& work);

// Answers every step as a user who cancels: a question with its escape button,
// no file name, no colour, every dialog rejected, every popup and choice of a
// reading closed unchosen;
// messages and beeps go nowhere.
class CancellingUserInteraction : public UserInteraction
{
public:
    void showMessage(const QString&) override { }
    int ask(const Question& question) override
    {
        return question.escapeButton >= 0 ? question.escapeButton : int(question.buttons.size()) - 1;
    }
    QString getOpenFileName(const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool runWithProgress(const QString&, const std::function<void(const Progress&)>& work) override
    {
        return RunAtOnce(work);
    }
    std::optional<Colour> pickColour(const QString&, Colour) override { return std::nullopt; }
    int execDialog(QDialog&) override { return 0; }
    int popupMenu(const QStringList&, QPoint) override { return -1; }
    int chooseReading(const QString&, const QList<ReadingChoice>&) override { return -1; }
    void beep() override { }
};

// The installed implementation. Before one is installed, every question is
// answered with its escape button, dialogs are rejected, popups close unchosen and messages go to the log.
UserInteraction& Ui();
// Installs an implementation the caller keeps alive; nullptr goes back to the fallback.
void SetUserInteraction(UserInteraction* interaction);

// Shows each text as a message of its own, in order.
void ShowMessages(const QStringList& texts);

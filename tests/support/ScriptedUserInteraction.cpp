/*
 * Answers the program's questions from queues and keeps a record of them. A step is appended to
 * `shown` before its answer is taken from the front of the matching queue, so the record stays in
 * the order asked even when an answer leads to further steps. Steps are mostly built by position,
 * so their initializers must follow the field order of Step. The queries at the end filter the
 * record by kind.
 */
#include "ScriptedUserInteraction.h"

#include <QApplication>
#include <QDialog>

void ScriptedUserInteraction::showMessage(const QString& text)
{
    // The callback runs before the step is recorded, so inside it `shown` does not yet hold this
    // message.
    if (atMessage)
        atMessage(text);
    shown.append({ Step::Kind::Message, text, {}, nullptr, QApplication::activeWindow() });
}

int ScriptedUserInteraction::ask(const Question& question)
{
    // A real question box runs the event loop before it can be answered: a window
    // that asked to come to the front is active by then.
    QCoreApplication::processEvents();
    shown.append({ Step::Kind::Question, question.text, question.title, question.parent, QApplication::activeWindow(),
        question.buttons, question.defaultButton, question.escapeButton });
    shown.last().about = question.about;
    if (!questionAnswers.isEmpty())
        return questionAnswers.takeFirst();
    // With no escape button the last button is the answer: three buttons and an escapeButton of -1
    // give 2.
    return question.escapeButton >= 0 ? question.escapeButton : int(question.buttons.size()) - 1;
}

QString ScriptedUserInteraction::getOpenFileName(const QString& title, const QString&)
{
    shown.append({ Step::Kind::OpenFile, title, {} });
    return openFileNames.isEmpty() ? QString() : openFileNames.takeFirst();
}

QString ScriptedUserInteraction::getSaveFileName(
    const QString& title, const QString& proposedPath, const QString& filter)
{
    shown.append({ Step::Kind::SaveFile, title, proposedPath, nullptr, nullptr, { filter } });
    return saveFileNames.isEmpty() ? QString() : saveFileNames.takeFirst();
}

std::optional<Colour> ScriptedUserInteraction::pickColour(const QString& prompt, Colour)
{
    shown.append({ Step::Kind::Colour, prompt, {} });
    return colours.isEmpty() ? std::nullopt : colours.takeFirst();
}

int ScriptedUserInteraction::execDialog(QDialog& dialog)
{
    shown.append({ Step::Kind::Dialog, dialog.windowTitle(), QString::fromLatin1(dialog.metaObject()->className()) });
    // The queued function is taken out before it runs, so a dialog opened from within it gets the
    // next one in the queue.
    return dialogs.isEmpty() ? 0 : dialogs.takeFirst()(dialog);
}

int ScriptedUserInteraction::popupMenu(const QStringList& entries, QPoint at)
{
    Step step { Step::Kind::Popup, entries.join(QLatin1Char('\n')), {} };
    step.at = at;
    shown.append(step);
    // The answer is an index into `entries`, and indexOf gives -1 for a caption not among them,
    // the same as for an empty queue. Of equal captions the first is chosen.
    return popupChoices.isEmpty() ? -1 : int(entries.indexOf(popupChoices.takeFirst()));
}

int ScriptedUserInteraction::chooseReading(const QString& text, const QList<ReadingChoice>& readings)
{
    Step step { Step::Kind::Reading, text, {} };
    step.readings = readings;
    shown.append(step);
    const QString chosen = readingChoices.isEmpty() ? QString() : readingChoices.takeFirst();
    for (qsizetype i = 0; i < readings.size(); ++i)
        if (readings[i].name == chosen)
            return int(i);
    return -1;
}

void ScriptedUserInteraction::beep()
{
    shown.append({ Step::Kind::Beep, {}, {} });
}

QStringList ScriptedUserInteraction::messages() const
{
    QStringList result;
    for (const Step& step : shown)
        if (step.kind == Step::Kind::Message)
            result.append(step.text);
    return result;
}

int ScriptedUserInteraction::beeps() const
{
    int count = 0;
    for (const Step& step : shown)
        count += step.kind == Step::Kind::Beep;
    return count;
}

// Splitting undoes the join made in popupMenu. A menu without entries comes back as a list of one
// empty string, not as an empty list.
QList<QStringList> ScriptedUserInteraction::popups() const
{
    QList<QStringList> result;
    for (const Step& step : shown)
        if (step.kind == Step::Kind::Popup)
            result.append(step.text.split(QLatin1Char('\n')));
    return result;
}

QList<ScriptedUserInteraction::Step> ScriptedUserInteraction::readingQuestions() const
{
    QList<Step> result;
    for (const Step& step : shown)
        if (step.kind == Step::Kind::Reading)
            result.append(step);
    return result;
}

bool ScriptedUserInteraction::runWithProgress(const QString& label, const std::function<void(const Progress&)>& work)
{
    progressLabels.append(label);
    return RunAtOnce(work);
}

#pragma once
// The interaction seam with real Qt dialogs; installed by the program at start.
#include "platform/UserInteraction.h"

#include <functional>

class QtUserInteraction final : public UserInteraction
{
public:
    // Questions are shown by the program's own question dialog, which stands above
    // this layer: the program hands in the function that shows it.
    using QuestionDialog = std::function<int(const Question&)>;
    explicit QtUserInteraction(QuestionDialog askWith)
        : m_askWith(std::move(askWith))
    {
    }

    void showMessage(const QString& text) override;
    int ask(const Question& question) override;
    QString getOpenFileName(const QString& title, const QString& filter) override;
    QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    std::optional<Colour> pickColour(const QString& prompt, Colour initial) override;
    int execDialog(QDialog& dialog) override;
    int popupMenu(const QStringList& entries, QPoint at) override;
    int chooseReading(const QString& text, const QList<ReadingChoice>& readings) override;
    void beep() override;
    bool runWithProgress(const QString& label, const std::function<void(const Progress&)>& work) override;

private:
    QuestionDialog m_askWith;
};

#pragma once
// The interaction seam with real Qt dialogs; installed by the program at start.
#include "platform/UserInteraction.h"

class QtUserInteraction final : public UserInteraction {
public:
    void showMessage(const QString& text) override;
    int ask(const Question& question) override;
    QString getOpenFileName(const QString& title, const QString& filter) override;
    QString getSaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    std::optional<Colour> pickColour(const QString& prompt, Colour initial) override;
    int execDialog(QDialog& dialog) override;
    int chooseFromPopup(const QStringList& entries, const QPoint& globalPos) override;
    void beep() override;
};

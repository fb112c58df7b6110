#pragma once
// The interaction seam of the fuzz targets: shows nothing and answers every step
// as a user who cancels, so a reader's messages cost nothing and never block.
#include "platform/UserInteraction.h"

class SilentInteraction final : public UserInteraction {
public:
    void showMessage(const QString&) override {}
    int ask(const Question& question) override
    {
        return question.escapeButton >= 0 ? question.escapeButton : int(question.buttons.size()) - 1;
    }
    QString getOpenFileName(const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<Colour> pickColour(const QString&, Colour) override { return std::nullopt; }
    int execDialog(QDialog&) override { return 0; }
    int chooseFromPopup(const QStringList&, const QPoint&) override { return -1; }
    void beep() override {}
};

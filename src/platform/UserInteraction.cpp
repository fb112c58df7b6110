#include "platform/UserInteraction.h"

#include <QtDebug>

namespace
{

class LoggingFallback final : public UserInteraction
{
public:
    void showMessage(const QString& text) override { qWarning().noquote() << "message:" << text; }
    int ask(const Question& question) override
    {
        qWarning().noquote() << "question:" << question.text;
        return question.escapeButton >= 0 ? question.escapeButton : int(question.buttons.size()) - 1;
    }
    QString getOpenFileName(const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<Colour> pickColour(const QString&, Colour) override { return std::nullopt; }
    int execDialog(QDialog&) override { return 0; }
    int popupMenu(const QStringList&, QPoint) override { return -1; }
    void beep() override { }
};

UserInteraction*& installed()
{
    static UserInteraction* current = nullptr;
    return current;
}

} // namespace

UserInteraction& Ui()
{
    static LoggingFallback fallback;
    return installed() ? *installed() : fallback;
}

void SetUserInteraction(UserInteraction* interaction)
{
    installed() = interaction;
}

/*
 * Hands out the one implementation that modal steps go through: the installed one, or a logging
 * fallback that cancels while none is installed.
 */
#include "platform/UserInteraction.h"

#include <QtDebug>

namespace
{

// Cancels every step, and logs the messages and questions it was shown.
class LoggingFallback final : public CancellingUserInteraction
{
public:
    void showMessage(const QString& text) override { qWarning().noquote() << "message:" << text; }
    int ask(const Question& question) override
    {
        qWarning().noquote() << "question:" << question.text;
        return CancellingUserInteraction::ask(question);
    }
};

UserInteraction*& installed()
{
    // Returned by reference, so SetUserInteraction assigns through the same call that Ui reads
    // with.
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

void ShowMessages(const QStringList& texts)
{
    // Ui() is looked up for each text, so an implementation swapped during one message shows the
    // next.
    for (const QString& text : texts)
        Ui().showMessage(text);
}

bool RunAtOnce(const std::function<void(const Progress&)>& work)
{
    work([](qint64, qint64) { return true; });
    return true;
}

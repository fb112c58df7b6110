/*
 * Runs a command and turns what it throws into a message; an exception outside std::exception
 * carries no readable text, so a general one is shown.
 */
#include "platform/widgets/Sakert.h"

#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <QString>
#include <exception>

bool KorSakert(const std::function<void()>& kommando)
{
    try {
        kommando();
        return true;
    } catch (const std::exception& fel) {
        Ui().showMessage(QString::fromLocal8Bit(fel.what()));
    } catch (...) {
        Ui().showMessage(DynStrings::strErrorCommand());
    }
    return false;
}

/*
 * Words a stored errno for system failures; other reasons give empty text.
 */
#include "platform/WriteFailure.h"

#include <cstring>

QString WriteFailure::systemMessage() const
{
    return reason == WriteError::System ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

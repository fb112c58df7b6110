/*
 * Turns a failure's errno into text, decoding strerror's bytes from the locale's encoding.
 */
#include "files/WriteFailure.h"

#include <cstring>

QString WriteFailure::systemMessage() const
{
    const bool system = reason == WriteError::System || reason == WriteError::NotConfirmed;
    return system ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

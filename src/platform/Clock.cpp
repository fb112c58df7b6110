/*
 * Answers with the real local time unless a test has stored a fixed one in the static that both
 * functions share.
 */
#include "platform/Clock.h"

namespace
{
std::optional<QDateTime>& fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}
} // namespace

QDateTime Clock::now()
{
    return fixedNow() ? *fixedNow() : QDateTime::currentDateTime();
}

void Clock::setNowForTests(std::optional<QDateTime> fixed)
{
    fixedNow() = std::move(fixed);
}

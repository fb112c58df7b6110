#pragma once
// The one place the program reads the current time, so tests can set it.
#include <QDateTime>
#include <optional>

namespace Clock
{
QDateTime now();
// Tests fix the time; std::nullopt goes back to the real clock.
void setNowForTests(std::optional<QDateTime> fixed);
} // namespace Clock

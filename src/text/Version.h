#pragma once
// The program's version data. Every saved document carries ProgrammetsVersion()
// and the reader compares a document's text with it, so the text is the same on
// every platform, " for Windows" and " 64-bit" included.
#include <QDateTime>
#include <QString>

namespace Version
{
inline constexpr int kMajor = 1;
inline constexpr int kMinor = 13;
inline constexpr int kThird = 0;
inline constexpr int kBuild = 50; // the non-release number
} // namespace Version

// "Version 1.13.0 Build 50 for Windows 64-bit" (App.ProgrammetsVersion).
QString ProgrammetsVersion();

// The date and time this version was built; a new value at every call.
QDateTime BuildDate();

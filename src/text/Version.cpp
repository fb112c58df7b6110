/*
 * Composes the version text from the header's constants and gives the build time as a fixed local
 * time.
 */
#include "text/Version.h"

QString ProgrammetsVersion()
{
    return QStringLiteral("Version %1.%2.%3 Build %4 for Windows 64-bit")
        .arg(Version::kMajor)
        .arg(Version::kMinor)
        .arg(Version::kThird)
        .arg(Version::kBuild);
}

QDateTime BuildDate()
{
    return QDateTime(QDate(2021, 11, 13), QTime(15, 49, 37));
}

/*
 * Turns the flags of a failed read into one message, the first flag set winning, with the system's
 * reason as the last resort.
 */
#include "files/NotRead.h"

#include "text/DynStrings.h"

namespace
{

QString megabytes(qint64 bytes, int decimals)
{
    return QString::number(double(bytes) / 1e6, 'f', decimals);
}

} // namespace

std::pair<QString, QString> MegabytesApart(qint64 size, qint64 bound)
{
    // Six decimals of a megabyte are bytes.
    int decimals = 1;
    // The bound is 671088640 bytes: one byte more also prints as 671.1, and only six decimals tell
    // 671.088641 from 671.088640.
    while (decimals < 6 && megabytes(size, decimals) == megabytes(bound, decimals))
        ++decimals;
    return { megabytes(size, decimals), megabytes(bound, decimals) };
}

QString NotReadReason(const FileContent& content)
{
    if (content.notRegular)
        return DynStrings::strNotARegularFile();
    if (content.tooLarge) {
        const auto [size, bound] = MegabytesApart(content.size, kLargestFileRead);
        return DynStrings::strFileTooLarge().arg(size, bound);
    }
    if (content.changedWhileRead)
        return DynStrings::strFileChangedWhileRead();
    return content.systemError;
}

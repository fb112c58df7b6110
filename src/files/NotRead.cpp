#include "files/NotRead.h"

#include "text/DynStrings.h"

namespace
{

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1);
}

} // namespace

QString NotReadReason(const FileContent& content)
{
    if (content.notRegular)
        return DynStrings::strNotARegularFile();
    if (content.tooLarge)
        return DynStrings::strFileTooLarge().arg(megabytes(content.size), megabytes(kLargestFileRead));
    if (content.changedWhileRead)
        return DynStrings::strFileChangedWhileRead();
    return content.systemError;
}

#include "exchange/widgets/Utbyte.h"

#include "app/NotWritten.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

void ReportNotWritten(const QString& inledning, const QString& path, const QString& orsak)
{
    Ui().showMessage(inledning + path + QStringLiteral(": ") + orsak);
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& inledning)
{
    WriteFailure fel;
    if (WriteFileSafely(path, data, &fel))
        return true;
    ReportNotWritten(inledning, path, NotWrittenReason(fel, path));
    return false;
}

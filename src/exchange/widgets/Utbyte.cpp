#include "exchange/widgets/Utbyte.h"

#include "app/NotWritten.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

void ReportNotWritten(const QString& meddelande, const QString& path, const QString& orsak)
{
    Ui().showMessage(meddelande.arg(path, orsak));
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& meddelande)
{
    WriteFailure fel;
    if (WriteFileSafely(path, data, &fel))
        return true;
    ReportNotWritten(meddelande, path, NotWrittenReason(fel, path));
    return false;
}

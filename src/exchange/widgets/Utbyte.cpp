#include "exchange/widgets/Utbyte.h"

#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

void ReportNotWritten(const QString& meddelande, const QString& path, const QString& orsak)
{
    Ui().showMessage(meddelande.arg(path, orsak));
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& meddelande)
{
    QString fel;
    if (WriteFileSafely(path, data, &fel))
        return true;
    ReportNotWritten(meddelande, path, fel);
    return false;
}

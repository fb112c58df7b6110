#include "exchange/widgets/Utbyte.h"

#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

void ReportNotWritten(const QString& inledning, const QString& path, const QString& orsak)
{
    Ui().showMessage(inledning + path + QStringLiteral(": ") + orsak);
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& inledning)
{
    QString fel;
    if (WriteFileSafely(path, data, &fel))
        return true;
    ReportNotWritten(inledning, path, fel);
    return false;
}

#include "exchange/widgets/Utbyte.h"

#include "app/NotWritten.h"
#include "app/SaveQuestions.h"
#include "platform/SafeFile.h"
#include "platform/UserInteraction.h"

void ReportNotWritten(const QString& meddelande, const QString& path, const QString& orsak)
{
    Ui().showMessage(meddelande.arg(path, orsak));
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& meddelande, Replacing replacing)
{
    WriteFailure fel;
    bool skrivet = WriteFileSafely(path, data, &fel, Flush::Now, replacing);
    // A file that took the free name meanwhile is replaced only when the user says so.
    if (!skrivet && fel.nameTaken && AgreesToReplace(path))
        skrivet = WriteFileSafely(path, data, &(fel = {}));
    if (!skrivet && !fel.nameTaken)
        ReportNotWritten(meddelande, path, NotWrittenReason(fel, path));
    return skrivet;
}

#include "app/SaveQuestions.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

Question ReplaceQuestion(const QString& text, QWidget* parent)
{
    return {DynStrings::strVarning(), text, {DynStrings::strOK(), DynStrings::strCancel()}, 1, 1, parent};
}

QString AskForSaveFile(const QString& title, const QString& proposed, const FileType& type, const QString& suffix,
                       QWidget* parent)
{
    const QString chosen = Ui().getSaveFileName(title, proposed, type.filter());
    if (chosen.isEmpty())
        return chosen;
    const QStringList extensions = type.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool hasOne = std::any_of(extensions.begin(), extensions.end(), [&](const QString& extension) {
        return chosen.endsWith(extension, Qt::CaseInsensitive);
    });
    const QString file = hasOne ? chosen : chosen + suffix;
    // The name itself, not what it leads to: a link that leads nowhere is taken too.
    struct stat taken {};
    if (::lstat(QFile::encodeName(file).constData(), &taken) == 0
        && Ui().ask(ReplaceQuestion(DynStrings::strFileExists().arg(QFileInfo(file).fileName()), parent)) != 0)
        return QString();
    return file;
}

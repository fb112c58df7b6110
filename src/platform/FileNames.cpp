#include "platform/FileNames.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <dirent.h>
#include <memory>

QString ForeslagetFilnamn(const QString& stam, const QString& slut)
{
    qsizetype plats = kLangstaFilnamn - QFile::encodeName(slut).size();
    if (QFile::encodeName(stam).size() <= plats)
        return stam + slut;
    QTextBoundaryFinder bokstaver(QTextBoundaryFinder::Grapheme, stam);
    qsizetype slutet = 0;
    for (qsizetype nasta = bokstaver.toNextBoundary(); nasta > 0; nasta = bokstaver.toNextBoundary()) {
        plats -= QFile::encodeName(stam.mid(slutet, nasta - slutet)).size();
        if (plats < 0)
            break;
        slutet = nasta;
    }
    return stam.left(slutet) + slut;
}

QString TitelAvFil(const QString& path)
{
    return NthField(QFileInfo(path).fileName(), QStringLiteral("."), 1);
}

QString AbsoluteName(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return path;
    const QString here = QDir::currentPath();
    return (here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')) + path;
}

std::optional<QString> ExactName(const QByteArray& bytes)
{
    QString name = QFile::decodeName(bytes);
    if (QFile::encodeName(name) != bytes)
        return std::nullopt;
    return name;
}

namespace
{

// The length of the valid UTF-8 character at `at`; 0 where none starts there.
qsizetype characterAt(const QByteArray& bytes, qsizetype at)
{
    const uchar lead = uchar(bytes[at]);
    const qsizetype length = lead < 0x80 ? 1
        : lead < 0xC2                    ? 0
        : lead < 0xE0                    ? 2
        : lead < 0xF0                    ? 3
        : lead < 0xF5                    ? 4
                                         : 0;
    if (length == 0 || at + length > bytes.size())
        return 0;
    // Decoding and encoding again refuses what UTF-8 forbids (overlong forms,
    // surrogates, continuation bytes missing).
    const QByteArray character = bytes.mid(at, length);
    return QString::fromUtf8(character).toUtf8() == character ? length : 0;
}

} // namespace

QString ShownName(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = characterAt(bytes, at);
        if (length > 0) {
            shown += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        } else {
            shown += QStringLiteral("\\x%1").arg(uint(uchar(bytes[at])), 2, 16, QLatin1Char('0'));
            ++at;
        }
    }
    return shown;
}

namespace
{

// A name in the folder (bytes) that is not valid UTF-8 and that Qt reads as `name`.
std::optional<QByteArray> unkeptNameIn(const QByteArray& folder, const QString& name)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), ::closedir);
    if (!listing)
        return std::nullopt;
    while (const dirent* entry = ::readdir(listing.get())) {
        const QByteArray bytes(entry->d_name);
        if (!ExactName(bytes) && QFile::decodeName(bytes) == name)
            return bytes;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> NameQtCannotKeep(const QString& path)
{
    // Only a name that holds U+FFFD can stand for bytes Qt could not read: each
    // such name on the way is looked for in its folder, as the system stores it.
    QByteArray folder = "/";
    for (const QString& name : AbsoluteName(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name.contains(QChar::ReplacementCharacter)) {
            if (const std::optional<QByteArray> unkept = unkeptNameIn(folder, name))
                return folder + *unkept;
        }
        folder += QFile::encodeName(name) + '/';
    }
    return std::nullopt;
}

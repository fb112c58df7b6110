#include "files/WriterRecord.h"

#include "files/TemporaryFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

namespace
{

const QByteArray kRecordMark = QByteArrayLiteral(".elvor-writer-");
// Letters of the hash of the copy's name in the record's name: a name of fixed
// length, which fits wherever the copy's does.
constexpr qsizetype kHashLetters = 24;
// No record is longer: a larger file is none of ours.
constexpr qint64 kLongestRecord = 4096;

QByteArray recordNameOf(const QByteArray& copyName)
{
    return kRecordMark + QCryptographicHash::hash(copyName, QCryptographicHash::Sha256).toHex().left(kHashLetters);
}

// The first line of a file under /proc, or a file's whole short content; empty where it cannot be read.
QByteArray readSmall(int folder, const char* name)
{
    const Descriptor file(Sys::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!file.valid())
        return {};
    QByteArray text(kLongestRecord, Qt::Uninitialized);
    const ssize_t got = Sys::pread(file.get(), text.data(), std::size_t(text.size()), 0);
    if (got <= 0 || got == kLongestRecord)
        return {};
    text.truncate(got);
    return text;
}

// The fields of the process's stat line after its name in parentheses (which
// may hold anything): field 3 first. Empty where there is no such process.
QList<QByteArray> statFieldsOf(pid_t pid)
{
    const QByteArray stat = readSmall(AT_FDCWD, QByteArray("/proc/" + QByteArray::number(pid) + "/stat").constData());
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    return stat.mid(nameEnd + 1).simplified().split(' ');
}

// When the process with this id started, in the system's ticks since the boot (field 22).
QByteArray startOf(pid_t pid)
{
    const QList<QByteArray> fields = statFieldsOf(pid);
    constexpr qsizetype kStartAfterName = 19; // field 22, counted from field 3 after the name
    return fields.size() > kStartAfterName ? fields[kStartAfterName] : QByteArray();
}

// Whether the process has ended and only waits to be reaped (a zombie, or dead):
// it writes nothing any more, though its id still answers.
bool hasEnded(pid_t pid)
{
    const QList<QByteArray> fields = statFieldsOf(pid);
    return !fields.isEmpty() && (fields.front() == "Z" || fields.front() == "X");
}

using Record = QMap<QByteArray, QByteArray>;

Record parse(const QByteArray& text)
{
    Record record;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.front() != "ELVOR writer")
        return record;
    for (const QByteArray& line : lines) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            record.insert(line.left(space), line.mid(space + 1));
    }
    return record;
}

QByteArray hostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? QByteArray(name) : QByteArray();
}

// This process as a record holds it.
Record thisProcess(const QByteArray& copyName)
{
    Record record;
    record.insert("pid", QByteArray::number(::getpid()));
    record.insert("start", startOf(::getpid()));
    record.insert("host", hostName());
    record.insert("boot", readSmall(AT_FDCWD, "/proc/sys/kernel/random/boot_id").trimmed());
    // Process ids of another namespace (a container, a sandbox) are not ours to look up.
    char namespaceName[64] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", namespaceName, sizeof namespaceName - 1);
    record.insert("pidns", length > 0 ? QByteArray(namespaceName, length) : QByteArray());
    record.insert("copy", copyName.toHex()); // a name may hold a line break
    return record;
}

Writer judge(const Record& record)
{
    const Record self = thisProcess({});
    bool numbered = false;
    const pid_t pid = pid_t(record.value("pid").toLongLong(&numbered));
    if (record.isEmpty() || !numbered || pid <= 0 || self.value("boot").isEmpty())
        return Writer::Unknown;
    if (record.value("host") != self.value("host"))
        return Writer::Unknown;
    // The same machine started again: every process of the earlier boot has ended.
    if (record.value("boot") != self.value("boot"))
        return Writer::Gone;
    if (record.value("pidns") != self.value("pidns"))
        return Writer::Unknown;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return Writer::Gone;
    if (hasEnded(pid))
        return Writer::Gone;
    // A process of that id runs: the writer only where it started when the writer did.
    const QByteArray start = startOf(pid);
    if (start.isEmpty() || record.value("start").isEmpty())
        return Writer::Unknown;
    return start == record.value("start") ? Writer::Running : Writer::Gone;
}

// The folder and the record's name for the copy at path.
std::pair<QByteArray, QByteArray> whereRecordOf(const QString& path)
{
    const QFileInfo copy(path);
    return { QFile::encodeName(copy.absolutePath()), recordNameOf(QFile::encodeName(copy.fileName())) };
}

Writer writerIn(int folder, const QByteArray& recordName)
{
    return judge(parse(readSmall(folder, recordName.constData())));
}

// The whole of text, on the device: 0 or the system's reason.
int writeFlushed(int fd, const QByteArray& text)
{
    const int error = Sys::writeAll(fd, text.constData(), text.size(), 0);
    return error != 0 || Sys::fsync(fd) == 0 ? error : errno;
}

// Writes the record under name in folder, where no file stands (EEXIST where
// one does), on the device before the copy: a copy found after a power cut
// has its record. Where the file system makes files without a name, the record
// has its name only once whole, so that a kill never leaves one that tells
// nothing; elsewhere it is named at once and removed where it cannot be written.
int writeRecord(int folder, const QByteArray& name, const QByteArray& text)
{
    TemporaryFile unnamed;
    unnamed.fd = Descriptor(Sys::openUnnamed(folder, 0644));
    if (unnamed.fd.valid()) {
        const int error = writeFlushed(unnamed.fd.get(), text);
        return error != 0 ? error : LinkUnnamed(unnamed, folder, name);
    }
    if (!UnnamedFilesRefused(errno))
        return errno;
    const Descriptor file(Sys::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644));
    if (!file.valid())
        return errno;
    const int error = writeFlushed(file.get(), text);
    if (error != 0)
        Sys::unlinkat(folder, name.constData());
    return error;
}

} // namespace

WriterRecord::~WriterRecord()
{
    remove();
}

int WriterRecord::make(int folder, const QByteArray& copyName)
{
    remove();
    const QByteArray name = recordNameOf(copyName);
    QByteArray text = "ELVOR writer\n";
    const Record self = thisProcess(copyName);
    for (auto field = self.cbegin(); field != self.cend(); ++field)
        text += field.key() + ' ' + field.value() + '\n';
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int error = writeRecord(folder, name, text);
        // A record whose writer has ended is left over: the name is free.
        if (error == EEXIST && attempt == 0 && writerIn(folder, name) == Writer::Gone) {
            Sys::unlinkat(folder, name.constData());
            continue;
        }
        if (error != 0)
            return error;
        folder_ = Descriptor(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
        name_ = name;
        return 0;
    }
    return EEXIST;
}

void WriterRecord::remove()
{
    if (!name_.isEmpty() && folder_.valid())
        Sys::unlinkat(folder_.get(), name_.constData());
    name_.clear();
    folder_ = {};
}

void WriterRecord::leave()
{
    name_.clear();
    folder_ = {};
}

Writer WriterOf(const QString& path)
{
    const auto [folder, name] = whereRecordOf(path);
    const Descriptor held(Sys::openat(AT_FDCWD, folder.constData(), O_PATH | O_DIRECTORY));
    return held.valid() ? writerIn(held.get(), name) : Writer::Unknown;
}

void RemoveWriterRecord(const QString& path)
{
    const auto [folder, name] = whereRecordOf(path);
    const Descriptor held(Sys::openat(AT_FDCWD, folder.constData(), O_PATH | O_DIRECTORY));
    if (held.valid())
        Sys::unlinkat(held.get(), name.constData());
}

void RemoveStaleWriterRecord(int folder, const char* name)
{
    if (!QByteArrayView(name).startsWith(kRecordMark))
        return;
    const Record record = parse(readSmall(folder, name));
    const QByteArray copy = QByteArray::fromHex(record.value("copy"));
    struct stat status {
    };
    const bool copyThere = copy.isEmpty() || Sys::fstatat(folder, copy.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (!copyThere && recordNameOf(copy) == name && judge(record) != Writer::Running)
        Sys::unlinkat(folder, name);
}

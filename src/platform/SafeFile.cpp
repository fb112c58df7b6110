#include "platform/SafeFile.h"

#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

// The file work that no edit needs to wait for, done one job after the other on
// a thread of its own: flushing a rewritten file and its folder to the storage
// device, then deleting the old content that the rewrite exchanged out of place
// (a large file takes milliseconds to delete). The old content goes only once
// its replacement is on the device, so a power cut never finds neither. A file
// queued again before its flush started is flushed once. It holds only names:
// the data is already with the operating system.
class Background
{
public:
    ~Background()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // Flushes target, then deletes oldCopy when there is one.
    void queue(const QString& target, const QString& oldCopy)
    {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable() && !start()) {
                carryOut(
                    { target, oldCopy.isEmpty() ? QStringList() : QStringList { oldCopy } }); // no thread: here and now
                return;
            }
            auto pending
                = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& job) { return job.target == target; });
            if (pending == jobs_.end())
                pending = jobs_.insert(jobs_.end(), Job { target, {} });
            if (!oldCopy.isEmpty())
                pending->oldCopies.append(oldCopy);
        }
        wake_.notify_all();
    }

    static void flushNow(const QString& path) { syncPath(QFile::encodeName(path), O_RDONLY); }

    // A rename lives in the folder: flushing it makes the new name durable.
    static void flushFolderOf(const QString& path)
    {
        syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && jobs_.empty(); });
    }

private:
    struct Job {
        QString target;
        QStringList oldCopies;
    };

    // Called with the lock held.
    bool start()
    {
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    static void syncPath(const QByteArray& path, int flags)
    {
        const int fd = ::open(path.constData(), flags | O_CLOEXEC);
        if (fd < 0)
            return; // replaced or deleted meanwhile: nothing of ours left to flush
        ::fsync(fd);
        ::close(fd);
    }

    static void carryOut(const Job& job)
    {
        flushNow(job.target);
        flushFolderOf(job.target);
        for (const QString& oldCopy : job.oldCopies)
            QFile::remove(oldCopy);
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            const Job job = jobs_.front();
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            carryOut(job);
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

Background& background()
{
    static Background instance;
    return instance;
}

// The program's own temporary names: "." + the target's name + a mark that no
// user would choose + six random letters or digits, so that no file of the user's
// is ever taken for a left-over one.
const QByteArray kTemporaryMark = QByteArrayLiteral(".elvor-tmp-");
constexpr std::string_view kRandomLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr qsizetype kRandomLength = 6;
// The longest file name the temporary name ever takes: file systems that count
// their limit in letters (vfat, exfat: 255) report it in bytes of the longest
// letters (1530), which a name of 255 letters would exceed all the same.
constexpr long kLongestName = 255;
// A temporary file untouched for this long belongs to no save in progress, in this
// copy of the program or another one.
constexpr qint64 kLeftOverAfterSeconds = 10 * 60;
// The extended attribute that holds a file's access control list.
constexpr char kAclAttribute[] = "system.posix_acl_access";

std::function<void(WriteStep, const QString&)>& writeStepHook()
{
    static std::function<void(WriteStep, const QString&)> hook;
    return hook;
}

void reachStep(WriteStep step, const QByteArray& temporary)
{
    if (writeStepHook())
        writeStepHook()(step, QFile::decodeName(temporary));
}

// The temporary name of target without its random letters, as the file system
// stores it: "." + the target's name + the mark. The target's name is cut where
// the whole would exceed the folder's limit on names, between the bytes of two
// letters, so that the temporary name is as valid as the target's.
QByteArray temporaryPrefix(const QByteArray& folder, const QString& target)
{
    long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax <= 0 || nameMax > kLongestName)
        nameMax = kLongestName;
    QByteArray name = QFile::encodeName(QFileInfo(target).fileName());
    const qsizetype room = std::max<qsizetype>(0, qsizetype(nameMax) - 1 - kTemporaryMark.size() - kRandomLength);
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 0 && (uchar(name[cut]) & 0xC0) == 0x80) // a continuation byte of UTF-8
            --cut;
        name.truncate(cut);
    }
    return '.' + name + kTemporaryMark;
}

// The shortest temporary name, without any of the target's: for a folder whose
// file system takes fewer bytes than it says, or whose path leaves no more room.
QByteArray shortestTemporaryPrefix()
{
    return '.' + kTemporaryMark;
}

QByteArray folderOf(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

// A temporary name of the program for any target: "." + a name + the mark + six
// random letters.
bool isTemporaryName(QByteArrayView name)
{
    const qsizetype markAt = name.size() - kRandomLength - kTemporaryMark.size();
    return markAt >= 1 && name.front() == '.' && name.sliced(markAt, kTemporaryMark.size()) == kTemporaryMark
        && std::all_of(name.end() - kRandomLength, name.end(),
            [](char c) { return kRandomLetters.find(c) != std::string_view::npos; });
}

void report(WriteFailure* failure, int code)
{
    if (failure)
        failure->systemError = QString::fromLocal8Bit(std::strerror(code));
}

// The process's file-creation mask, which the system keeps in the process status;
// where that cannot be read, asked for by setting it and putting it back.
mode_t creationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            bool ok = false;
            const uint mask = line.startsWith("Umask:") ? line.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// One of the system's calls that answer with a size, asked for with a buffer
// that grows until the answer fits. Empty when there is nothing or it fails.
template <typename Call> QByteArray askWithBuffer(Call call)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray buffer(size, Qt::Uninitialized);
        const ssize_t got = call(buffer.data(), std::size_t(size));
        if (got >= 0) {
            buffer.truncate(got);
            return buffer;
        }
        if (errno != ERANGE) // ERANGE: it grew in between
            return {};
    }
    return {};
}

struct Attribute {
    QByteArray name;
    QByteArray value;
    bool read = false; // false: listed, but its value could not be read
};

Attribute attributeOf(int fd, const QByteArray& name)
{
    Attribute attribute { name, {}, false };
    // An empty value is a value too: its size is asked first.
    const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
    attribute.read = size == 0;
    if (size > 0) {
        attribute.value = askWithBuffer(
            [&](char* buffer, std::size_t room) { return ::fgetxattr(fd, name.constData(), buffer, room); });
        attribute.read = !attribute.value.isEmpty();
    }
    return attribute;
}

std::vector<Attribute> attributesOf(int fd)
{
    std::vector<Attribute> attributes;
    const QByteArray names
        = askWithBuffer([fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); });
    for (const QByteArray& name : names.split('\0')) {
        if (!name.isEmpty())
            attributes.push_back(attributeOf(fd, name));
    }
    // A list too long for the system to hand over (E2BIG) must not cost the file
    // its access control list: that one is asked for by name.
    const QByteArray acl(kAclAttribute);
    const bool listed = std::any_of(
        attributes.begin(), attributes.end(), [&](const Attribute& attribute) { return attribute.name == acl; });
    if (!listed && ::fgetxattr(fd, kAclAttribute, nullptr, 0) >= 0)
        attributes.push_back(attributeOf(fd, acl));
    return attributes;
}

// What a replacement takes over from the file it replaces.
struct Original {
    bool exists = false;
    struct stat status {
    };
    std::vector<Attribute> attributes; // ACLs among them; none known for a file this user may not read
};

// The file at target as it stands (through a link, as the write goes). Only a
// regular file is opened, without waiting and without becoming a terminal's, so
// that a pipe or a device at the name does nothing when its attributes are read.
Original originalAt(const QByteArray& target)
{
    Original original;
    original.exists = ::stat(target.constData(), &original.status) == 0;
    if (!original.exists || !S_ISREG(original.status.st_mode))
        return original;
    const int fd = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return original;
    struct stat opened {
    };
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        original.status = opened;
        original.attributes = attributesOf(fd);
    }
    ::close(fd);
    return original;
}

// The mode bits of a file that had the access control list `acl` and cannot
// keep it: the owning group gets what its own entry and the mask both grant (the
// group bits of such a file show the mask, which the named users' entries set),
// never more, and nothing where the list cannot be read.
mode_t modeWithoutAcl(mode_t mode, const Attribute& acl)
{
    // The list as the system stores it: a 4-byte version, then entries of a
    // 2-byte tag, 2-byte permissions and a 4-byte id, little-endian.
    constexpr quint16 kGroupObject = 0x04;
    constexpr quint16 kMask = 0x10;
    constexpr qsizetype kHeader = 4;
    constexpr qsizetype kEntry = 8;
    mode_t group = 0;
    mode_t mask = 07;
    bool groupFound = false;
    for (qsizetype at = kHeader; acl.read && at + kEntry <= acl.value.size(); at += kEntry) {
        const auto byte = [&](qsizetype i) { return quint16(uchar(acl.value[at + i])); };
        const quint16 tag = quint16(byte(0) | byte(1) << 8);
        const mode_t permissions = mode_t(byte(2) | byte(3) << 8) & 07;
        if (tag == kGroupObject) {
            group = permissions;
            groupFound = true;
        } else if (tag == kMask) {
            mask = permissions;
        }
    }
    return (mode & ~mode_t(070)) | (groupFound ? (group & mask) << 3 : 0);
}

// A file that takes the place of another keeps that file's owner, group,
// extended attributes (its access control list among them) and mode; a new one
// gets the mode of every other file the program writes (0666 less the creation
// mask). Every change goes through the descriptor of the file the program made,
// never through a name that someone could have swapped for a link meanwhile.
// Only root may give a file to another user and a user may give it only a group
// of his own; where the system refuses an owner or group for any reason (a user
// namespace that maps no such group), ownership stays as it falls, and the mode is
// applied all the same, so that the document is no more private than it was.
// Returns 0, or why the mode could not be applied.
int takeOwnerAndPermissions(int fd, const Original& original)
{
    if (!original.exists)
        return ::fchmod(fd, 0666 & ~creationMask()) == 0 ? 0 : errno;
    // Before the mode: a change of owner clears the set-user-ID bit.
    if (::fchown(fd, original.status.st_uid, original.status.st_gid) != 0)
        ::fchown(fd, uid_t(-1), original.status.st_gid);
    mode_t mode = original.status.st_mode & 07777;
    for (const Attribute& attribute : original.attributes) {
        const bool set = attribute.read
            && ::fsetxattr(
                   fd, attribute.name.constData(), attribute.value.constData(), std::size_t(attribute.value.size()), 0)
                == 0;
        // Other attributes are kept where the system allows; a list of rights that
        // cannot be kept must not leave the owning group the rights of its mask.
        if (!set && attribute.name == kAclAttribute)
            mode = modeWithoutAcl(mode, attribute);
    }
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// A file of the program's temporary name in target's folder, made for this write
// alone and private to this user until its owner and mode are set; its name goes
// to *name. A name the folder finds too long is tried once more in the shortest form.
int createTemporary(const QString& target, QByteArray* name)
{
    const QByteArray folder = folderOf(target) + '/';
    QByteArray prefix = temporaryPrefix(folder, target);
    for (;;) {
        QByteArray candidate = folder + prefix;
        for (qsizetype i = 0; i < kRandomLength; ++i)
            candidate += kRandomLetters[QRandomGenerator::global()->bounded(int(kRandomLetters.size()))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *name = candidate;
            reachStep(WriteStep::Created, candidate);
            return fd;
        }
        if (errno == ENAMETOOLONG && prefix != shortestTemporaryPrefix())
            prefix = shortestTemporaryPrefix();
        else if (errno != EEXIST)
            return -1;
    }
}

// Whether the name still is the file the program made and holds open: one that
// someone swapped for a link or another file is not put in any file's place.
bool stillTheFileMade(int fd, const QByteArray& name)
{
    struct stat held {
    };
    struct stat named {
    };
    return ::fstat(fd, &held) == 0 && ::fstatat(AT_FDCWD, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Closes the file, and with `failed` also deletes what the program made under
// its name: kept on success, for the caller to put in place.
void finish(int fd, const QByteArray& name, bool failed)
{
    ::close(fd);
    if (failed)
        ::unlink(name.constData());
}

// True when the file at path may be replaced, else why not in *failure. The
// rename that puts a new file in place asks only the folder, so the file's own
// permissions are asked here: a file the user may not write is not replaced.
// Root may write any file, but not one that grants writing to nobody: such a file
// was made read-only on purpose. A missing file is no obstacle.
bool mayReplace(const QString& path, WriteFailure* failure)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {
    };
    if (::stat(name.constData(), &existing) != 0)
        return true;
    if (::geteuid() == 0) {
        const bool writable = (existing.st_mode & 0222) != 0;
        if (!writable && failure)
            failure->readOnly = true;
        return writable;
    }
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0)
        return true;
    report(failure, errno);
    return false;
}

bool writeAll(int fd, const QByteArray& data)
{
    const char* next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// The data, whole, in a new temporary file beside target (its name in *name),
// with what it takes over from the file at target, flushed to the storage device
// first when `durable` asks for it. On failure nothing of the program's is left
// behind and *failure holds the system's reason.
bool writeTemporary(
    const QString& target, const QByteArray& data, bool durable, QByteArray* name, WriteFailure* failure)
{
    const Original original = originalAt(QFile::encodeName(target));
    const int fd = createTemporary(target, name);
    if (fd < 0) {
        report(failure, errno);
        return false;
    }
    // Some file systems report a full disk only when the data goes to the device:
    // the flush and the close are checked too.
    int error = takeOwnerAndPermissions(fd, original);
    if (error == 0 && (!writeAll(fd, data) || (durable && ::fsync(fd) != 0)))
        error = errno;
    if (error == 0) {
        reachStep(WriteStep::Written, *name);
        if (!stillTheFileMade(fd, *name)) {
            // Another file stands at the name: it is not the program's to delete.
            ::close(fd);
            report(failure, EEXIST);
            return false;
        }
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        report(failure, error);
        ::unlink(name->constData());
    }
    return error == 0;
}

// Puts the temporary file `from` at `to`: over what stands there when replacing
// was confirmed, else only where nothing does, and then EEXIST. Returns 0 or the
// system's reason.
int putInPlace(const QByteArray& from, const QByteArray& to, Replacing replacing)
{
    if (replacing == Replacing::Confirmed)
        return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing (NFS) can still make a
    // name where none stands.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Nor that (a file system without links): the best it allows is a look just before.
    struct stat taken {
    };
    if (::lstat(to.constData(), &taken) == 0)
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// putInPlace, and on failure why in *failure, the temporary file deleted.
bool putInPlaceOrReport(const QByteArray& from, const QByteArray& to, Replacing replacing, WriteFailure* failure)
{
    const int error = putInPlace(from, to, replacing);
    if (error == 0)
        return true;
    report(failure, error);
    if (failure && replacing == Replacing::NotAsked && error == EEXIST)
        failure->nameTaken = true;
    ::unlink(from.constData());
    return false;
}

// What saves into the folder that a crash or a kill cut short left there.
void removeLeftOverTemporaryFiles(const QString& folder)
{
    for (const QString& leftOver : LeftOverTemporaryFiles(folder))
        ::unlink(QFile::encodeName(leftOver).constData());
}

// The safe save without its flush: a temporary file beside the target, written
// whole, then put in the target's place in one step. An existing regular file is
// exchanged with it, and the old content, now under the temporary name, is
// deleted in the background once the new file is flushed (its name goes to
// *oldCopy): renaming over an existing file instead makes
// ext4 push the whole new file towards the device before the rename returns,
// which every edit of a large analysis would wait for. Where the system cannot
// exchange, the file is renamed over the target.
bool writeAndReplace(
    const QString& path, const QByteArray& data, Replacing replacing, WriteFailure* failure, QString* oldCopy)
{
    const QFileInfo target(path);
    QByteArray temporary;
    if (!mayReplace(path, failure) || !writeTemporary(path, data, false, &temporary, failure))
        return false;
    const QByteArray to = QFile::encodeName(path);
    const bool regularFile = target.isFile() && !target.isSymLink();
    if (replacing == Replacing::Confirmed && regularFile
        && ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) {
        // The temporary name now holds the old content.
        *oldCopy = QFile::decodeName(temporary);
        return true;
    }
    return putInPlaceOrReport(temporary, to, replacing, failure);
}

// The write whose file is on the storage device, under its name, when it returns.
// A link is written through: the file it points to gets the new content.
bool writeDurably(const QString& path, const QByteArray& data, Replacing replacing, WriteFailure* failure)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : path;
    QByteArray temporary;
    if (!mayReplace(target, failure) || !writeTemporary(target, data, true, &temporary, failure)
        || !putInPlaceOrReport(temporary, QFile::encodeName(target), replacing, failure))
        return false;
    Background::flushFolderOf(target);
    removeLeftOverTemporaryFiles(QFileInfo(target).absolutePath());
    return true;
}

} // namespace

bool WriteFileSafely(
    const QString& path, const QByteArray& data, WriteFailure* failure, Flush flush, Replacing replacing)
{
    if (flush == Flush::Now)
        return writeDurably(path, data, replacing, failure);
    QString oldCopy;
    if (!writeAndReplace(path, data, replacing, failure, &oldCopy))
        return false;
    background().queue(QFileInfo(path).absoluteFilePath(), oldCopy);
    return true;
}

void FinishBackgroundFileWork()
{
    background().waitUntilIdle();
}

void SetWriteStepHookForTests(std::function<void(WriteStep, const QString&)> hook)
{
    writeStepHook() = std::move(hook);
}

QStringList LeftOverTemporaryFiles(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(name.constData()), ::closedir);
    if (!listing)
        return {};
    const qint64 now = Clock::now().toSecsSinceEpoch();
    QStringList found;
    // A folder holds many names and few of ours: only those are looked at on disk.
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat file {
        };
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(file.st_mode))
            continue;
        // A rename counts as a change (the old content of an exchange keeps its old time of writing).
        const qint64 touched = std::max(file.st_mtim.tv_sec, file.st_ctim.tv_sec);
        if (now - touched >= kLeftOverAfterSeconds)
            found.append(QFile::decodeName(name + '/' + entry->d_name));
    }
    found.sort();
    return found;
}

SafeFileReplacement::SafeFileReplacement(const QString& path)
    : m_path(path)
{
    QByteArray name;
    m_fd = createTemporary(path, &name);
    if (m_fd >= 0)
        m_temporary = QFile::decodeName(name);
}

SafeFileReplacement::~SafeFileReplacement()
{
    if (m_fd >= 0)
        finish(m_fd, QFile::encodeName(m_temporary), true);
}

QString SafeFileReplacement::outputName() const
{
    // The system's name for an open file leads to that file, not to its name.
    const QString held = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    return m_fd >= 0 && QFileInfo::exists(held) ? held : m_temporary;
}

bool SafeFileReplacement::commit(Replacing replacing, bool* nameTaken)
{
    if (m_fd < 0 || !mayReplace(m_path, nullptr))
        return false;
    const QByteArray temporary = QFile::encodeName(m_temporary);
    if (!stillTheFileMade(m_fd, temporary)) {
        ::close(std::exchange(m_fd, -1)); // another file stands at the name: it is not the program's to delete
        return false;
    }
    const QByteArray target = QFile::encodeName(m_path);
    const int error = takeOwnerAndPermissions(m_fd, originalAt(target)) != 0 || ::fsync(m_fd) != 0
        ? -1
        : putInPlace(temporary, target, replacing);
    if (error == EEXIST && replacing == Replacing::NotAsked) {
        if (nameTaken)
            *nameTaken = true;
        return false;
    }
    finish(std::exchange(m_fd, -1), temporary, error != 0);
    if (error != 0)
        return false;
    Background::flushFolderOf(m_path);
    removeLeftOverTemporaryFiles(QFileInfo(m_path).absolutePath());
    return true;
}

// A day's work on file systems that do not keep a file's inode number (FUSE FAT
// and exFAT, the kernel's FAT, sshfs to this machine): saves under a new name,
// saves of the document and rewrites of an autosave file, with the kernel made
// to forget every file between them (its caches dropped where that is allowed,
// else the file system unmounted and mounted again). No save is refused as
// changed on disk or taken, and a true change is still found; a disk unmounted
// leaves a folder that is named as another file system.
//
// The file systems are mounted in a mount namespace of the test's own, so that
// nothing stays mounted however the test ends, and the programs that serve them
// go with it: this needs root, /dev/fuse and the file systems' programs, and is
// skipped without them.
#include "FilesForTests.h"
#include "files/FileTarget.h"
#include "files/SafeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <memory>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr long kFuseMagic = 0x65735546;

// A program that serves the test (a FUSE file system, sshd), ended with it and
// killed by the system should the test process die first.
class Server
{
public:
    explicit Server(std::vector<std::string> arguments)
    {
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execvp(argv.front(), const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
    }
    ~Server() { stop(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Whether it still runs.
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

long typeOf(const QString& folder)
{
    struct statfs status {
    };
    return ::statfs(QFile::encodeName(folder).constData(), &status) == 0 ? long(status.f_type) : 0;
}

// Waits, a bounded number of looks, until folder is a file system of type
// `type` served by server (where there is one): false where it never is.
bool waitForMount(const QString& folder, long type, const Server* server)
{
    for (int look = 0; look < 600; ++look) {
        if (typeOf(folder) == type)
            return true;
        if (server && !server->running())
            return false;
        ::usleep(50000);
    }
    return false;
}

// The test's own mount namespace, made once: mounts made in it are seen by
// this thread and the programs it starts, and go with the process.
bool ownMounts()
{
    static const bool made = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

// A free loop device backed by image, held for as long as the object lives.
class Loop
{
public:
    explicit Loop(const QString& image)
    {
        const Descriptor control(::open("/dev/loop-control", O_RDWR | O_CLOEXEC));
        const Descriptor backing(::open(QFile::encodeName(image).constData(), O_RDWR | O_CLOEXEC));
        for (int tries = 0; control.valid() && backing.valid() && tries < 10; ++tries) {
            const int number = ::ioctl(control.get(), LOOP_CTL_GET_FREE);
            if (number < 0)
                return;
            name_ = "/dev/loop" + std::to_string(number);
            device_ = Descriptor(::open(name_.c_str(), O_RDWR | O_CLOEXEC));
            loop_config config {};
            config.fd = unsigned(backing.get());
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (device_.valid() && ::ioctl(device_.get(), LOOP_CONFIGURE, &config) == 0)
                return;
            device_ = Descriptor();
            if (errno != EBUSY)
                return;
        }
    }
    bool valid() const { return device_.valid(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Descriptor device_;
};

enum class Kind { FuseFat, FuseExfat, KernelFat, Sshfs };

// One file system of a kind, mounted at point() until unmount().
class Mounted
{
public:
    explicit Mounted(Kind kind)
        : kind_(kind)
    {
    }
    // Whatever is still mounted goes before the mount point.
    ~Mounted() { ::umount2(QFile::encodeName(point_.path()).constData(), MNT_DETACH); }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;

    // Makes and mounts it: empty, or why it cannot be here.
    std::string mount()
    {
        if (!ownMounts())
            return "mounting a file system needs root and a mount namespace";
        if (::access("/dev/fuse", R_OK | W_OK) != 0 && kind_ != Kind::KernelFat)
            return "no /dev/fuse";
        const QByteArray image = QFile::encodeName(work_.filePath("image"));
        switch (kind_) {
        case Kind::FuseFat:
        case Kind::KernelFat:
            if (!run({ "truncate", "-s", "64M", image.constData() }) || !run({ "mkfs.fat", image.constData() }))
                return "no mkfs.fat (dosfstools) here";
            break;
        case Kind::FuseExfat:
            if (!run({ "truncate", "-s", "64M", image.constData() }) || !run({ "mkfs.exfat", image.constData() }))
                return "no mkfs.exfat (exfatprogs) here";
            break;
        case Kind::Sshfs:
            if (const std::string why = startSshd(); !why.empty())
                return why;
            break;
        }
        if (kind_ == Kind::FuseExfat || kind_ == Kind::KernelFat) {
            loop_ = std::make_unique<Loop>(work_.filePath("image"));
            if (!loop_->valid())
                return "no loop device here";
        }
        return mountAgain() ? std::string() : "the file system could not be mounted";
    }

    // Mounts it again after unmount(): false where it cannot be.
    bool mountAgain()
    {
        const std::string image = QFile::encodeName(work_.filePath("image")).toStdString();
        const std::string at = QFile::encodeName(point_.path()).toStdString();
        switch (kind_) {
        case Kind::FuseFat:
            server_ = std::make_unique<Server>(std::vector<std::string> { "fusefat", "-f", "-o", "rw+", image, at });
            return waitForMount(point_.path(), kFuseMagic, server_.get());
        case Kind::FuseExfat:
            server_
                = std::make_unique<Server>(std::vector<std::string> { "mount.exfat-fuse", "-d", loop_->name(), at });
            return waitForMount(point_.path(), kFuseMagic, server_.get());
        case Kind::KernelFat:
            return ::mount(loop_->name().c_str(), at.c_str(), "vfat", 0, nullptr) == 0;
        case Kind::Sshfs: {
            const std::string key = QFile::encodeName(work_.filePath("user")).toStdString();
            server_ = std::make_unique<Server>(std::vector<std::string> { "sshfs", "-f", "-o",
                "IdentityFile=" + key + ",StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes,port="
                    + std::to_string(port_),
                "root@127.0.0.1:" + QFile::encodeName(remote_.path()).toStdString(), at });
            return waitForMount(point_.path(), kFuseMagic, server_.get());
        }
        }
        return false;
    }

    bool unmount()
    {
        FinishBackgroundFileWork();
        const bool done = ::umount2(QFile::encodeName(point_.path()).constData(), 0) == 0;
        if (server_)
            server_->stop();
        return done;
    }

    // The kernel forgets every file of it: its caches dropped where that is
    // allowed, else the file system mounted anew (another device, as a disk plugged in again).
    bool forget()
    {
        FinishBackgroundFileWork();
        QFile caches("/proc/sys/vm/drop_caches");
        if (caches.open(QIODevice::WriteOnly) && caches.write("2") == 1)
            return true;
        return unmount() && mountAgain();
    }

    QString filePath(const QString& name) const { return point_.filePath(name); }
    QString point() const { return point_.path(); }

private:
    // sshd on a free port of this machine, taking a key made for the test.
    std::string startSshd()
    {
        const QByteArray host = QFile::encodeName(work_.filePath("host"));
        const QByteArray user = QFile::encodeName(work_.filePath("user"));
        if (!run({ "ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", host.constData() })
            || !run({ "ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", user.constData() })
            || ::access("/usr/sbin/sshd", X_OK) != 0 || !run({ "sh", "-c", "command -v sshfs" }))
            return "no ssh-keygen, sshd (openssh-server) or sshfs here";
        // A port the system gives as free; another program may take it before sshd does.
        Descriptor probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(probe.get(), reinterpret_cast<sockaddr*>(&address), size) != 0
            || ::getsockname(probe.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return "no port on this machine";
        port_ = ntohs(address.sin_port);
        probe.close();
        const QString config = work_.filePath("sshd_config");
        QFile::copy(work_.filePath("user.pub"), work_.filePath("authorized"));
        write(config,
            QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nAuthorizedKeysFile %3\n"
                           "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                           "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nPidFile none\n"
                           "Subsystem sftp internal-sftp\n")
                .arg(port_)
                .arg(work_.filePath("host"), work_.filePath("authorized"))
                .toUtf8());
        // sshd's separation of privileges wants its empty folder.
        ::mkdir("/run/sshd", 0755);
        sshd_ = std::make_unique<Server>(
            std::vector<std::string> { "/usr/sbin/sshd", "-D", "-e", "-f", QFile::encodeName(config).toStdString() });
        return listening(address) ? std::string() : "sshd did not start here";
    }

    // Waits, a bounded number of tries, until sshd takes connections at address.
    bool listening(const sockaddr_in& address) const
    {
        for (int tries = 0; tries < 600 && sshd_->running(); ++tries) {
            const Descriptor connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
            if (::connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
                return true;
            ::usleep(50000);
        }
        return false;
    }

    Kind kind_;
    QTemporaryDir work_;
    QTemporaryDir point_;
    QTemporaryDir remote_;
    std::unique_ptr<Loop> loop_;
    std::unique_ptr<Server> sshd_;
    std::unique_ptr<Server> server_;
    int port_ = 0;
};

// Saves of a document as a window makes them: the first under a new name, the
// next ones of the file it read or last wrote, by its identity and content.
class Window
{
public:
    explicit Window(QString path)
        : path_(std::move(path))
    {
    }

    WriteFailure save(const QByteArray& text)
    {
        WriteFailure failure;
        const Replacing replacing = content_.recorded() ? Replacing::Document(file_, content_) : Replacing::NotAsked;
        FileIdentity written;
        if (WriteFileSafely(path_, text, &failure, Flush::Now, replacing, &written)) {
            file_ = written;
            content_ = FileFingerprint::of(text);
        }
        return failure;
    }
    NameNow nameNow() const { return WhatNameHolds(path_, file_, content_); }

private:
    QString path_;
    FileIdentity file_;
    FileFingerprint content_;
};

// An autosave file as a window keeps it: written at every change, its own file
// by identity and content, removed when the window closes.
class Autosave
{
public:
    explicit Autosave(QString path)
        : path_(std::move(path))
    {
    }

    WriteFailure write(const QByteArray& text)
    {
        WriteFailure failure;
        const Replacing replacing = content_.recorded() ? Replacing::OwnFile(file_, content_) : Replacing::NotAsked;
        if (WriteFileSafely(path_, text, &failure, Flush::Later, replacing, &file_, &held_))
            content_ = FileFingerprint::of(text);
        return failure;
    }
    // The file let go, as for a disk unplugged with the window open.
    void letGo() { held_.reset(); }
    bool remove() const { return RemoveOwnFile(path_, file_, content_); }

private:
    QString path_;
    FileIdentity file_;
    FileFingerprint content_;
    std::shared_ptr<const Descriptor> held_;
};

std::string told(const WriteFailure& failure)
{
    return "reason " + std::to_string(int(failure.reason)) + ": " + failure.systemMessage().toStdString();
}

void aDayOfWork(Kind kind)
{
    Mounted disk(kind);
    if (const std::string why = disk.mount(); !why.empty())
        GTEST_SKIP() << why;
    Window window(disk.filePath("doc.qorh"));
    Autosave autosave(disk.filePath("autosaved.qorh"));
    // Save As under a new name, then Save after Save, the kernel forgetting in between.
    for (const QByteArray& text : { QByteArray("first"), QByteArray("second, longer"), QByteArray("third") }) {
        SCOPED_TRACE(text.toStdString());
        const WriteFailure saved = window.save(text);
        EXPECT_FALSE(saved.failed()) << told(saved);
        const WriteFailure autosaved = autosave.write("snapshot " + text);
        EXPECT_FALSE(autosaved.failed()) << told(autosaved);
        autosave.letGo();
        ASSERT_TRUE(disk.forget());
        EXPECT_EQ(read(disk.filePath("doc.qorh")), text);
        EXPECT_EQ(window.nameNow().kind, NameNow::Kind::Document);
    }
    // The content still decides: another program's save (of the same size too) is found.
    for (const QByteArray& theirs : { QByteArray("THIRD"), QByteArray("their save") }) {
        ASSERT_TRUE(write(disk.filePath("doc.qorh"), theirs));
        ASSERT_TRUE(disk.forget());
        EXPECT_NE(window.nameNow().kind, NameNow::Kind::Document);
        EXPECT_EQ(window.save("mine").reason, WriteError::ChangedOnDisk);
        EXPECT_EQ(read(disk.filePath("doc.qorh")), theirs);
    }
    EXPECT_TRUE(autosave.remove());
    EXPECT_FALSE(QFile::exists(disk.filePath("autosaved.qorh")));
    EXPECT_EQ(entries(disk.point()), QStringList { "doc.qorh" });
    // Unmounted, the disk leaves its bare mount point: a folder on another file
    // system, named so, where nothing is written by the window's Save.
    ASSERT_TRUE(disk.unmount());
    const NameNow now = window.nameNow();
    EXPECT_EQ(now.kind, NameNow::Kind::Free);
    EXPECT_TRUE(now.otherFileSystem);
    EXPECT_EQ(window.save("mine").reason, WriteError::ChangedOnDisk);
    EXPECT_EQ(entries(disk.point()), QStringList());
}

} // namespace

TEST(OnFuseFat, ADayOfWorkWithTheKernelForgettingBringsNoFalseQuestion)
{
    aDayOfWork(Kind::FuseFat);
}

TEST(OnFuseExfat, ADayOfWorkWithTheKernelForgettingBringsNoFalseQuestion)
{
    aDayOfWork(Kind::FuseExfat);
}

TEST(OnKernelFat, ADayOfWorkWithTheKernelForgettingBringsNoFalseQuestion)
{
    aDayOfWork(Kind::KernelFat);
}

TEST(OnSshfs, ADayOfWorkWithTheKernelForgettingBringsNoFalseQuestion)
{
    aDayOfWork(Kind::Sshfs);
}

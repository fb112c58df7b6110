#pragma once
// What the tests of file replacement read and make on disk.
#include "SystemCallHook.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Runs a program and waits for it: true where it exited with 0.
inline bool run(std::vector<const char*> arguments)
{
    arguments.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execvp(arguments.front(), const_cast<char* const*>(arguments.data()));
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Of the name itself, not of what a link leads to.
inline struct stat statusOf(const QString& path)
{
    struct stat st {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Sorted by their bytes.
inline QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Temporary files with names, as on a file system without files that have none.
class NamedTemporaries : public SystemCallHook
{
public:
    NamedTemporaries()
        : SystemCallHook([](SystemCall call) { return call == SystemCall::OpenUnnamed ? EOPNOTSUPP : 0; })
    {
    }
};

// The answers a file system that keeps no locks gives flock; 0: it keeps them.
constexpr int kLockAnswers[] = { 0, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL };

// For a sweep over the moments of a write: 0 where locks are kept, else each
// answer of a file system that refuses them in turn, one for each moment, so
// that every answer meets every kind of moment without a sweep for each.
inline int lockAnswerAt(bool refused, int moment)
{
    return refused ? kLockAnswers[1 + moment % 4] : 0;
}

// A hook that refuses every lock with refused (where not 0), as such a file system does.
inline std::function<int(SystemCall)> refusingLocks(int refused)
{
    return [refused](SystemCall call) { return refused != 0 && call == SystemCall::Lock ? refused : 0; };
}

// The hook on a write's steps for one test: removed again however the test ends.
class StepHook
{
public:
    explicit StepHook(std::function<void(WriteStep, const QString&)> hook)
    {
        SetWriteStepHookForTests(std::move(hook));
    }
    ~StepHook() { SetWriteStepHookForTests({}); }
    StepHook(const StepHook&) = delete;
    StepHook& operator=(const StepHook&) = delete;
};

// Runs body as another user (no groups but its own, and memberOf where given) in
// a child process; its exit code, 100 where the rights could not be dropped, -1
// where it did not exit. The test's hook on the system calls does not follow it there.
inline int asUser(uid_t user, const std::function<int()>& body, gid_t memberOf = gid_t(-1))
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        SetSystemCallHookForTests({});
        if (::setgroups(memberOf == gid_t(-1) ? 0 : 1, &memberOf) != 0 || ::setresgid(user, user, user) != 0
            || ::setresuid(user, user, user) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

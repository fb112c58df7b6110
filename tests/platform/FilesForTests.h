#pragma once
// What the tests of file replacement read and make on disk.
#include "platform/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <sys/stat.h>
#include <utility>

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

// The test's hook on the system calls, removed however the test ends.
class SystemCallHook
{
public:
    explicit SystemCallHook(std::function<int(SystemCall)> hook) { SetSystemCallHookForTests(std::move(hook)); }
    ~SystemCallHook() { SetSystemCallHookForTests({}); }
    SystemCallHook(const SystemCallHook&) = delete;
    SystemCallHook& operator=(const SystemCallHook&) = delete;
};

// Temporary files with names, as on a file system without files that have none.
class NamedTemporaries : public SystemCallHook
{
public:
    NamedTemporaries()
        : SystemCallHook([](SystemCall call) { return call == SystemCall::OpenUnnamed ? EOPNOTSUPP : 0; })
    {
    }
};

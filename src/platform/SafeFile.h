#pragma once
// Every file the program writes goes through here: the data is written to a
// temporary file beside the target and renamed over it only when complete, so a
// crash or a full disk never leaves a half-written file over a good one.
#include <QByteArray>
#include <QString>
#include <QStringList>

enum class Flush {
    // The file is on the storage device before the call returns.
    Now,
    // The file is handed to the operating system and renamed into place before the
    // call returns, so it survives a crash of the program; the flush to the storage
    // device, and the deletion of what stood at the name before, follow on a thread
    // of its own. For files rewritten at every edit.
    Later,
};

// Returns false (and a readable reason in *error) when the file could not be written.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr, Flush flush = Flush::Now);

// Waits until the flushes and deletions that Flush::Later left to the background
// are done: for checks of what is on disk.
void FinishBackgroundFileWork();

// The temporary files that writes of path cut short by a crash or a kill may
// have left beside it (path + "." + six letters or digits): old or unfinished
// contents that nothing reads.
QStringList LeftOverTemporaryFiles(const QString& path);

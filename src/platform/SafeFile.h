#pragma once
// Every file the program writes goes through here: the data is written to a
// temporary file beside the target and renamed over it only when complete, so a
// crash or a full disk never leaves a half-written file over a good one.
#include <QByteArray>
#include <QString>

enum class Flush {
    // The file is on the storage device before the call returns.
    Now,
    // The file is handed to the operating system and renamed into place before the
    // call returns, so it survives a crash of the program; the flush to the storage
    // device follows on a thread of its own. For files rewritten at every edit.
    Later,
};

// Returns false (and a readable reason in *error) when the file could not be written.
bool WriteFileSafely(const QString& path, const QByteArray& data, QString* error = nullptr, Flush flush = Flush::Now);

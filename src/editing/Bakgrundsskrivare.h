#pragma once
// Writes autosave files on a thread of its own, so that an edit of a large
// analysis does not wait for the disk: handing over the text costs nothing (the
// bytes are shared, never copied), the safe save with its flush to disk runs
// beside the next command. Each file has at most one write waiting: a newer
// text replaces an older one that has not started. The caller's thread asks
// for the outcome with vanta, which waits until the file's writes are done.
#include <QByteArray>
#include <QString>
#include <optional>

namespace Bakgrundsskrivare {

// Queues text to be written to the file at sokvag through a safe save.
void skriv(const QString& sokvag, const QByteArray& text);

// Waits until nothing is queued or being written for the file, then gives the
// reason the last write of it failed, or nothing when it succeeded or none ran.
std::optional<QString> vanta(const QString& sokvag);

} // namespace Bakgrundsskrivare

#pragma once
// Writes autosave files on a thread of its own, so that an edit of a large
// analysis does not wait for the disk: handing over the text costs one copy
// into buffers the writer keeps for the file, the safe save with its flush to
// disk runs beside the next command. Each file has at most one write waiting: a newer
// text replaces an older one that has not started, so a burst of edits costs
// the disk no more than the last of them. The caller's thread asks for the
// outcome with kantFel, which does not wait, or vanta, which does.
#include <QByteArray>
#include <QString>
#include <optional>

namespace Bakgrundsskrivare
{

// Queues text to be written to the file at sokvag through a safe save.
void skriv(const QString& sokvag, const QByteArray& text);

// The reason the last finished write of the file failed; nothing when it
// succeeded or none has finished.
std::optional<QString> kantFel(const QString& sokvag);

// Waits until nothing is queued or being written for the file, then gives what
// kantFel gives.
std::optional<QString> vanta(const QString& sokvag);

// Waits as vanta does, then frees what the writer keeps for the file. Called
// when the file's window closes.
void slapp(const QString& sokvag);

} // namespace Bakgrundsskrivare

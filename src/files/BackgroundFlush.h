#pragma once
// The file work that no edit needs to wait for, done one job after the other on
// a thread of its own: flushing a rewritten file and its folder to the storage
// device, then deleting the old content that the rewrite exchanged out of place.
// The old content goes only once its replacement is on the device, so a power
// cut never finds neither; a flush that fails keeps it, until a later flush of
// the file succeeds or the file goes, and is kept to be told.
#include "files/FileIdentity.h"
#include "files/SystemCalls.h"
#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Flushes file (the one now at target's name) and folder, then deletes oldCopy
// (a name in folder) when there is one and it still is the file old (found
// with other numbers: where it holds content, when recorded). Takes the
// folder's descriptor, and shares the file's until the flush is done.
void QueueBackgroundFlush(const QString& target, std::shared_ptr<const Descriptor> file, Descriptor folder,
    const QByteArray& oldCopy, FileIdentity old, const FileFingerprint& content);

// The folder open at folder, held by a descriptor of its own: readable where
// this user may read the folder, so that FlushFolder needs no open of its own;
// else as a path only.
Descriptor HoldFolder(int folder);

// Flushes a folder's entries (a rename lives there): 0 or the system's reason.
int FlushFolder(int folder);

// Waits until the flushes and deletions left to the background are done.
void WaitForBackgroundFlush();

// Why the last background flush of target failed, until a later one succeeds;
// no failure when none did.
WriteFailure BackgroundFlushFailureOf(const QString& target);

// Forgets target's failed flush: the file it was about is gone, and a file made
// later under its name is not to be told of it. The old contents that the failed
// flush kept go with it.
void ForgetBackgroundFlushFailureOf(const QString& target);

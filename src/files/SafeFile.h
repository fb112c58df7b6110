#pragma once
// Every file the program writes goes through here. A crash or a full disk never
// leaves a half-written file over a good one, and a failed write is reported,
// never passed off as saved.
//
// The name is opened through the system, once, and the file written is the file
// found (FileDestination.h). A new file, or a single regular file whose owner
// and group the new file can take, is replaced by a new file renamed over it
// (ReplaceByRename.h), which takes over the original's owner, group, mode and
// extended attributes; a new file keeps what the system gives a file made there.
// Anything else (another user's document, a file with several names, one in a
// folder that takes no new file, what a link leads to) is written in place after
// a backup of its content (WriteInPlace.h), so that it stays the same file. Only
// a regular file is replaced. A file whose permissions do not let the user
// write it is not replaced (as root: a file that grants writing to nobody).
//
// Both ways hold a lock on the file found (flock) from the check of what stands
// at the name to the end of the write: two programs saving one document wait
// for each other, and the second finds the document changed instead of
// writing over the first's work or into the file the first one's rename took
// away. A file system that keeps no locks is written without one; the file is
// then checked again right before the first change. Nothing but the file
// identified is replaced: where the file system offers it, the new file's name
// is exchanged with the old one's and what was moved aside is checked (else
// the names go back); elsewhere the name is checked right before the rename,
// or, in place, right before the truncate. A write that fails changed no file,
// but for one whose new file the system could not confirm once it stood at the
// name (WriteError::NotConfirmed), and what the failure names as kept aside.
#include "files/Replacing.h"
#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct FileDestination;

// A caller's own rule about the file a write finds at its name: asked of what
// the write's own look-up found (FileDestination.h), before anything changes,
// so that the name is looked up once. True refuses the write (WriteError::Refused).
using RefuseDestination = std::function<bool(const FileDestination&)>;

enum class Flush {
    // The file and the folder's entry for it are on the storage device before the call returns.
    Now,
    // The file is handed to the operating system and put in place before the call
    // returns, so it survives a crash of the program; the flush to the storage
    // device, and the deletion of what stood at the name before, follow on a thread
    // of its own (a failure there: BackgroundFlushFailure). For files
    // rewritten at every edit.
    Later,
};

// Returns false (and why in *failure) when the file could not be written; what
// stands at the name may be replaced as `replacing` says. *written (where
// given): the file now at the name, for the next write to find by identity
// (also where it stands there unconfirmed).
// held (where given), for a file the caller keeps locked for as long as it
// holds the name (an autosave file): in, the file it holds, whose lock is the
// write's where it still stands at the name; out, the file written, open and
// still locked (unlocked where the file system keeps no locks). refuse (where
// given) is asked about what the name leads to before anything is written.
bool WriteFileSafely(const QString& path, const QByteArray& data, WriteFailure* failure, Flush flush,
    const Replacing& replacing, FileIdentity* written = nullptr, std::shared_ptr<const Descriptor>* held = nullptr,
    const RefuseDestination& refuse = {});

// For a file that another part of the system writes (a printer's output to a
// file): a file to have it written into, and the step that puts it in path's
// place once complete. What stood at path is untouched until then; the
// unfinished file goes with the object unless it was put in place.
class SafeFileReplacement
{
public:
    explicit SafeFileReplacement(const QString& path);
    ~SafeFileReplacement();
    SafeFileReplacement(const SafeFileReplacement&) = delete;
    SafeFileReplacement& operator=(const SafeFileReplacement&) = delete;

    // The name to have the file written under: the system's name for the file
    // made (whatever happens to any name of it meanwhile). Empty when no file
    // could be made, and why in madeFailure().
    QString outputName() const;
    WriteFailure madeFailure() const { return m_madeFailure; }
    // Puts it in place. False, and why in *failure, when it was not; with
    // WriteError::NameTaken the unfinished file is kept for another commit
    // (after the replace question).
    bool commit(const Replacing& replacing, WriteFailure* failure = nullptr);

private:
    struct Held;
    QString m_path;
    std::unique_ptr<Held> m_held;
    WriteFailure m_madeFailure;
};

// Deletes the file at path (the name itself, never where a link leads) as long
// as it is the file with this identity: a file the program made, and no other
// that has taken its name. True when it was deleted; a failed background
// flush of it is then forgotten, so a file made later under its name is not told of it.
// Found with other numbers, it is that file where it holds content (where given).
bool RemoveOwnFile(const QString& path, FileIdentity file, const FileFingerprint& content = {});

// Waits until the flushes and deletions that Flush::Later left to the background
// are done: for checks of what is on disk.
void FinishBackgroundFileWork();

// Why the last background flush of a Flush::Later write of path failed, until a
// later one succeeds; no failure when none did. A failed flush is a failed write.
WriteFailure BackgroundFlushFailure(const QString& path);

// The temporary files that writes into the folder cut short by a crash or a kill
// left there, that a lock shows no running program holds (TemporaryFiles.h).
QStringList LeftOverTemporaryFiles(const QString& folder);
// Deletes them but those named in keep (names in the folder), and the records of
// writers that have ended whose copy has gone (WriterRecord.h). A save into the
// folder deletes them once in a run, where this has not.
void RemoveLeftOverTemporaryFiles(const QString& folder, const QStringList& keep = {});
// The temporary files beside path that writes of path left and no running
// program holds, whatever their age, the newest first: the old content that a
// rewrite exchanged out and a crash kept from its deletion, or a rewrite cut short.
QStringList TemporaryFilesOf(const QString& path);

// The steps of a write at which a test may act, given the temporary file's
// name (the system's name for it where it has no name of its own): Created once
// it is made, before its owner and mode are set; Written once the data is in it,
// before it is put in place.
enum class WriteStep { Created, Written };
// Tests stand between the steps of every write; an empty function ends that.
void SetWriteStepHookForTests(std::function<void(WriteStep, const QString& temporary)> hook);

// Tests that stand between two saves shorten the wait for the other's lock to
// `tries` looks (0: as the program waits).
void SetLockTriesForTests(int tries);

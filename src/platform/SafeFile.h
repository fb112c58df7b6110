#pragma once
// Every file the program writes goes through here: the data is written to a
// temporary file beside the target and renamed over it only when complete, so a
// crash or a full disk never leaves a half-written file over a good one.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The temporary file is hidden beside the target: "." + its name + ".elvor-tmp-" +
// six random letters or digits, the name cut (between letters) where the whole
// would be longer than the folder's file system allows or 255 bytes, so that every
// name the system accepts can be saved; a folder that finds it too long all the
// same gets the mark and letters alone. It gets the owner, group, extended
// attributes (an access control list among them) and mode of the file it replaces
// (the owner and group where the system lets this user give them; where an access
// control list cannot be kept, the owning group gets no more than the list gave
// it), or the mode of any new file, all set through the file the program made and
// holds open, and it is put in place only while its name still is that file. A
// mode that cannot be set fails the write. A file whose permissions do not let
// the user write it is not replaced (as root: a file that grants writing to
// nobody). A write that puts its file in place flushed also deletes what writes
// cut short by a crash left in the folder (LeftOverTemporaryFiles).
enum class Flush {
    // The file and the folder's entry for it are on the storage device before the
    // call returns. A link is written through: the file it names gets the content.
    Now,
    // The file is handed to the operating system and renamed into place before the
    // call returns, so it survives a crash of the program; the flush to the storage
    // device, and the deletion of what stood at the name before, follow on a thread
    // of its own. For files rewritten at every edit.
    Later,
};

// Whether a write may take the place of what stands at its name.
enum class Replacing {
    // Yes: the user agreed to replace it, or the file is the program's own.
    Confirmed,
    // Nothing stood at the name when the user chose it: whatever has taken the
    // name by the time the new file is complete stays, and the write fails with
    // WriteFailure::nameTaken, so that the user can be asked.
    NotAsked,
};

// Why a file was not written.
struct WriteFailure {
    // Refused: the user is root, whose rights would override the permissions, and
    // the file to replace grants writing to nobody, so it was made read-only on purpose.
    bool readOnly = false;
    // Not put in place: Replacing::NotAsked, and another file took the name meanwhile.
    bool nameTaken = false;
    QString systemError; // otherwise the system's reason ("No space left on device", "Permission denied")
};

// Returns false (and why in *failure) when the file could not be written.
bool WriteFileSafely(const QString& path, const QByteArray& data, WriteFailure* failure = nullptr,
    Flush flush = Flush::Now, Replacing replacing = Replacing::Confirmed);

// For a file that another part of the system writes (a printer's output to a
// file): the name to have it written under, beside path, and the step that puts
// it in path's place once it is complete, flushed to the storage device first.
// What stood at path is untouched until then; the unfinished file is deleted
// when the object goes without having been put in place.
class SafeFileReplacement
{
public:
    explicit SafeFileReplacement(const QString& path);
    ~SafeFileReplacement();
    SafeFileReplacement(const SafeFileReplacement&) = delete;
    SafeFileReplacement& operator=(const SafeFileReplacement&) = delete;

    // Empty when no name beside path could be had.
    QString temporaryName() const { return m_temporary; }
    // The name to have the file written under: the file made beside path itself,
    // whatever someone puts under its name meanwhile (a link to another file).
    // Empty with temporaryName().
    QString outputName() const;
    // False when the file could not be put in place. With Replacing::NotAsked a
    // file that has taken path meanwhile stays, *nameTaken is set, and the
    // unfinished file is kept for another commit (after the replace question).
    bool commit(Replacing replacing = Replacing::Confirmed, bool* nameTaken = nullptr);

private:
    QString m_path;
    QString m_temporary;
    int m_fd = -1; // the temporary file, held open so that commit knows it again
};

// Waits until the flushes and deletions that Flush::Later left to the background
// are done: for checks of what is on disk.
void FinishBackgroundFileWork();

// The temporary files that writes into the folder cut short by a crash or a kill
// may have left there, for any target: regular files (never links) of the
// temporary name's form exactly, untouched for ten minutes or more (by
// Clock::now()), so that a save in progress in another copy of the program keeps
// its file. Old or unfinished contents that nothing reads.
QStringList LeftOverTemporaryFiles(const QString& folder);

// The steps of a write at which a test may act, given the temporary file's name:
// Created once it is made, before its owner and mode are set; Written once the
// data is in it, before it is put in place.
enum class WriteStep { Created, Written };
// Tests stand between the steps of every write; an empty function ends that.
void SetWriteStepHookForTests(std::function<void(WriteStep, const QString& temporary)> hook);

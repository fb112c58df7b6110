#pragma once
// Every file the program writes goes through here: the data is written to a
// temporary file beside the target and renamed over it only when complete, so a
// crash or a full disk never leaves a half-written file over a good one.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The temporary file is hidden beside the target: "." + its name + ".elvor-tmp-" +
// six random letters or digits, the name cut (between letters) where the whole
// would be longer than the folder's file system allows, so that every name the
// system accepts can be saved. It gets the owner, group and permissions of the
// file it replaces (the owner and group where the system lets this user give
// them), or the permissions of any new file. A file whose permissions do not let
// the user write it is not replaced (as root: a file that grants writing to nobody).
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

// Why a file was not written.
struct WriteFailure {
    // Refused: the user is root, whose rights would override the permissions, and
    // the file to replace grants writing to nobody, so it was made read-only on purpose.
    bool readOnly = false;
    QString systemError; // otherwise the system's reason ("No space left on device", "Permission denied")
};

// Returns false (and why in *failure) when the file could not be written.
bool WriteFileSafely(const QString& path, const QByteArray& data, WriteFailure* failure = nullptr,
                     Flush flush = Flush::Now);

// For a file that another part of the system writes (a printer's output to a
// file): the name to have it written under, beside path, and the step that puts
// it in path's place once it is complete, flushed to the storage device first.
// What stood at path is untouched until then; the unfinished file is deleted
// when the object goes without having been put in place.
class SafeFileReplacement {
public:
    explicit SafeFileReplacement(const QString& path);
    ~SafeFileReplacement();
    SafeFileReplacement(const SafeFileReplacement&) = delete;
    SafeFileReplacement& operator=(const SafeFileReplacement&) = delete;

    // Empty when no name beside path could be had.
    QString temporaryName() const { return m_temporary; }
    // False when the file could not be put in place.
    bool commit();

private:
    QString m_path;
    QString m_temporary;
};

// Waits until the flushes and deletions that Flush::Later left to the background
// are done: for checks of what is on disk.
void FinishBackgroundFileWork();

// The temporary files that writes of path cut short by a crash or a kill may
// have left beside it: files of the temporary name of path exactly (letter case
// and all), not links, untouched for ten minutes or more (by Clock::now()), so
// that a save in progress in another copy of the program keeps its file. Old or
// unfinished contents that nothing reads. The names in the folder are compared
// first; only those of the temporary name are looked at on disk. Names cut to fit
// the folder's limit share their temporary name when they differ only beyond the cut.
QStringList LeftOverTemporaryFiles(const QString& path);

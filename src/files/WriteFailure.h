#pragma once
// Why a file was not written.
#include <QString>
#include <sys/types.h>

enum class WriteError {
    None,
    // The system refused a call: WriteFailure::error holds its reason.
    System,
    // The user is root, whose rights would override the permissions, and the file
    // to replace grants writing to nobody, so it was made read-only on purpose.
    ReadOnly,
    // Not put in place: nothing stood at the name when the user chose it, and
    // another file took the name meanwhile.
    NameTaken,
    // A device node, pipe, socket or folder stands at the name (or where its link
    // leads): only a regular file is replaced.
    NotRegular,
    // After the new file was put in place the name held another file: someone
    // swapped it meanwhile.
    NameChanged,
    // A window's document: the name no longer leads to the file the window read
    // or last wrote, or that file holds other content now. Nothing was written.
    ChangedOnDisk,
    // Another program held the document's lock (it was saving it) for longer
    // than a save waits. Nothing was written.
    Busy,
    // The new file was put at the name and could not be taken back, but the
    // system could not confirm the write (a folder flush or a look that
    // failed): WriteFailure::error holds its reason. The name holds the new
    // content, which may not be on the storage device yet.
    NotConfirmed,
    // The caller's own rule refused the file the write found at the name (the
    // document commands: an autosave file). Nothing was written.
    Refused,
    // The file is another user's, who has not let this user write it (EACCES):
    // WriteFailure::owner and group say whose it is. Nothing was written.
    NotLetWrite,
    // The file was written in place, but another program moved it away from
    // its name meanwhile: WriteFailure::movedTo is where it holds the new
    // content now, WriteFailure::backup where its old content is kept.
    MovedAway,
    // The copy of the old content that a write in place makes first could not
    // be made readable by exactly the document's readers (a file system without
    // access lists, or a folder that takes no new file and only this user's
    // cache folder left): WriteFailure::backupFolder is where it would be.
    // Nothing was written; Replacing::backupOnlyMine agrees to it.
    BackupNotShared,
    // The text is larger than the program reads (WithinReadBound): nothing was
    // written, so that no file is made that the program would refuse to open.
    // WriteFailure::size holds the text's size.
    TooLarge,
};

struct WriteFailure {
    WriteError reason = WriteError::None;
    int error = 0; // the system's errno, with WriteError::System
    // Where the old content could not be put back at the name (a write in place
    // that failed, an exchange that could not be undone): the file that holds
    // it, for the user to find. Empty otherwise.
    QString backup;
    // Where the backup of a file written in place could not be made: the folder
    // it was to be made in. Empty otherwise.
    QString backupFolder;
    // Where undoing an exchange moved aside a file that another program put at
    // the name meanwhile: where that file is now. Empty otherwise.
    QString kept;
    // With MovedAway: the file's name now, as the system gives it.
    QString movedTo;
    // With NotLetWrite: the file's owner and group, and whether this user is
    // in that group (the owner has then not let the group write it).
    uid_t owner = 0;
    gid_t group = 0;
    bool inGroup = false;
    qint64 size = 0; // of the text, with WriteError::TooLarge

    static WriteFailure system(int code)
    {
        WriteFailure failure;
        failure.reason = WriteError::System;
        failure.error = code;
        return failure;
    }
    static WriteFailure of(WriteError why)
    {
        WriteFailure failure;
        failure.reason = why;
        return failure;
    }
    static WriteFailure tooLarge(qint64 textSize)
    {
        WriteFailure failure = of(WriteError::TooLarge);
        failure.size = textSize;
        return failure;
    }
    bool failed() const { return reason != WriteError::None; }
    // The system's own words for error ("No space left on device"), with
    // WriteError::System and NotConfirmed; empty for the other reasons.
    QString systemMessage() const;
};

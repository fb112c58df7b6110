#pragma once
// A new file, complete, renamed over the name: for new files and for a single
// regular file whose owner and group the new file can take, so that the new
// file is what the old one was.
#include "files/BeforeChange.h"
#include "files/FileAttributes.h"
#include "files/FileDestination.h"
#include "files/SafeFile.h"
#include "files/TemporaryFiles.h"

#include <memory>

enum class RenameOutcome {
    Done,
    Failed,
    // The new file could not be what the old one was: it is written in place instead.
    CannotKeep,
};

// The new file for destination, made in its folder: private until it has what
// it takes over, or with the mode of any new file there; a private copy (an
// autosave file) is the user's only from the start.
RenameOutcome MakeReplacement(
    const FileDestination& destination, TemporaryFile* file, WriteFailure* failure, bool privateCopy = false);

// Gives the new file the original's owner, attributes and mode; nothing for a new file.
RenameOutcome TakeOver(TemporaryFile* file, const FileAttributes* original, WriteFailure* failure);

// How the new file is put at the name.
struct Placing {
    // The name is taken only where nothing stands there (else
    // WriteError::NameTaken, and the file keeps its name for another try).
    bool onlyWhereFree = false;
    // With Flush::Now the file and the folder are on the storage device first;
    // with Flush::Later that and the old content's removal go to the background.
    Flush flush = Flush::Now;
    // The file at the name that may be replaced, checked as BeforeChange.h says.
    BeforeChange check;
    // What the new file holds: where a name of it is found with other numbers,
    // the content tells whether it is the new file.
    KnownContent written;
};

// Puts the complete new file at the destination's name. Where the file system
// offers it, the names are exchanged and what was moved aside is checked to be
// the file identified (else the exchange is undone, and a file another program
// put at the name meanwhile kept under a name of its own); elsewhere the name
// is checked right before the rename. The old content is removed only by its
// identity. A failure once the new file stands at the name for good is
// WriteError::NotConfirmed. *placed: the file put in place. held (where given): the descriptor
// it was written through, still locked.
RenameOutcome PutInPlace(const FileDestination& destination, TemporaryFile* file, const QString& target,
    const Placing& placing, WriteFailure* failure, FileIdentity* placed,
    std::shared_ptr<const Descriptor>* held = nullptr);

#pragma once
// A new file, complete, renamed over the name: for new files and for a single
// regular file whose owner and group the new file can take, so that the new
// file is what the old one was.
#include "platform/FileAttributes.h"
#include "platform/FileDestination.h"
#include "platform/SafeFile.h"
#include "platform/TemporaryFiles.h"

enum class RenameOutcome {
    Done,
    Failed,
    // The new file could not be what the old one was: it is written in place instead.
    CannotKeep,
};

// The new file for destination, made in its folder: private until it has what
// it takes over, or with the mode of any new file there.
RenameOutcome MakeReplacement(const FileDestination& destination, TemporaryFile* file, WriteFailure* failure);

// Gives the new file the original's owner, attributes and mode; nothing for a new file.
RenameOutcome TakeOver(TemporaryFile* file, const FileAttributes* original, WriteFailure* failure);

// Puts the complete new file at the destination's name and checks, without
// following links, that the name holds it. With Flush::Now the file and the
// folder are on the storage device first; with Flush::Later that and the old
// content's deletion go to the background. onlyWhereFree: the name is taken only
// where nothing stands there (else WriteError::NameTaken, and the file keeps its
// name for another try). *placed: the file put in place.
RenameOutcome PutInPlace(const FileDestination& destination, TemporaryFile* file, const QString& target,
    bool onlyWhereFree, Flush flush, WriteFailure* failure, FileIdentity* placed);

#pragma once
// What a write checks right before its first change at the name (the truncate
// of a write in place, the exchange or rename of a new file): that the name
// still holds the file the write identified, and, where the file system keeps
// no locks and so nothing kept another save out meanwhile, that the file still
// holds what the window last read or wrote; and that a write in place found
// its own content after writing it.
#include "files/FileFingerprint.h"
#include "files/FileIdentity.h"
#include "files/WriteFailure.h"

struct BeforeChange {
    FileIdentity file; // the file found at the name; unknown where none stood
    int held = -1; // that file, open for reading where the user may read it
    FileFingerprint content; // what the window last read or wrote there, where it is checked
    bool locked = true; // the write holds the file's lock
    // What another file at the name, or another content, makes the write:
    // ChangedOnDisk for a window's document, NameTaken for any other file.
    WriteError changed = WriteError::NameTaken;

    // What the file is known to hold, for a name found with other numbers: the
    // content recorded, else what the file held open holds.
    KnownContent known() const { return content.recorded() ? KnownContent(content) : KnownContent::ofFile(held); }
    // The name in folder still holds the file (NameHolds); unlocked, with its
    // content. writingInto (a write in place): the file open there is the one
    // written, so the name found with other numbers must hold that very file,
    // not a copy of it.
    WriteFailure nameHolds(int folder, const char* name, int writingInto = -1) const;
    // Unlocked only: the file still holds the content recorded.
    WriteFailure contentHolds() const;
    // Unlocked only, right after a write in place: the file open at fd still
    // holds the data written, so no other save wrote it since the truncate.
    // Nothing keeps out a save made wholly before the truncate: without a lock
    // this only narrows the gap.
    WriteFailure writtenHolds(int fd, const QByteArray& data) const;
    WriteFailure changedFailure() const { return WriteFailure::of(changed); }
};

#pragma once
// Whether a copy the program keeps while it runs (an autosave file, a running
// save's backup) is in use, by this copy of the program or another, or was left
// behind by one that a crash or a kill cut short. The lock answers where the
// file system takes locks; where it refuses them, the copy's writer's record
// (WriterRecord.h) does. A file's age proves nothing.
#include <QString>

enum class InUse {
    No, // unlocked, or its writer has ended: the copy is left over
    Yes, // locked, or its writer runs
    Unknown, // no lock to ask, and no record that tells: to be offered, never taken unasked
};

// Marks the file open at fd as a running save's until fd closes: true where it
// is, or where the file system keeps no locks (its writer's record then tells);
// false, with errno, where another program holds it.
bool HoldForRunningSave(int fd);

// Whether the copy at path, open at fd (for reading), is in use. Asked with a
// shared lock that goes when fd closes: two programs looking at once do not
// take each other for its writer.
InUse CopyInUse(int fd, const QString& path);

// Whether the file open at fd is locked by this call alone (no other program
// holds it): false where the file system keeps no locks, which proves nothing
// about its writer.
bool LockedAgainstOthers(int fd);

#pragma once
// Whether a file that a save makes beside a document (its backup) still belongs
// to a save that is running, in this copy of the program or another, or was left
// behind by one that a crash or a kill cut short.
#include <QtGlobal>
#include <sys/stat.h>

// Where the file system takes no lock, a file touched this recently may still be
// a running save's (its backup, or a temporary file between its making and its lock).
inline constexpr qint64 kRunningSaveSeconds = 10 * 60;

// Whether the file with this status was changed within kRunningSaveSeconds:
// where no lock tells, it may still be a running save's.
bool TouchedRecently(const struct stat& status);

// Marks the file open at fd as a running save's until fd closes: true where it
// is, or where the file system keeps no locks (the file's age then tells);
// false, with errno, where another program holds it.
bool HoldForRunningSave(int fd);

// Whether a running save holds the file open at fd (for reading), whose status is
// status: its lock tells where the file system takes locks, else its age.
bool HeldByRunningSave(int fd, const struct stat& status);

#pragma once
// Files being written before they take a document's place, and the clean-up of
// those that a crash or a kill left behind.
#include "files/SystemCalls.h"
#include "files/WriteFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// A file being written. Where the file system offers it, it has no name at all,
// so no other program can remove or swap it, until it is complete; elsewhere it
// has a temporary name and a lock on it that tells the clean-up that a running
// program holds it.
struct TemporaryFile {
    Descriptor fd;
    Descriptor folder; // where it is, or will be, named (HoldFolder)
    QByteArray name; // empty while it has none
    // Its status when it was made: its identity, owner and group.
    struct stat status {
    };

    // The system's name for the file itself, for a writer that asks a name.
    QString openName() const;
};

// A new file in folder for a target of that name, with mode (as the system
// gives a file created so: less the creation mask, or the folder's default access list).
WriteFailure CreateTemporary(int folder, const QByteArray& targetName, mode_t mode, TemporaryFile* file);

// Whether the system refused a file without a name (Sys::openUnnamed) with error
// because the file system makes none, rather than because the folder takes no new file.
bool UnnamedFilesRefused(int error);

// Links a file without a name under name in folder: 0 or the system's reason
// (EEXIST where the name is taken: nothing is replaced).
int LinkUnnamed(const TemporaryFile& file, int folder, const QByteArray& name);

// Gives a file without a name its temporary name beside the target (locked, as a named one is).
WriteFailure NameTemporary(const QByteArray& targetName, TemporaryFile* file);

// Deletes the temporary file's name when it has one (as long as it still is the file).
void RemoveTemporary(TemporaryFile* file);

// Makes a file under a name of the program's form for targetName in folder:
// "." + the target's name + mark + six random letters or digits. Where the whole
// would be longer than the folder's file system allows, the target's name is
// cut (between letters) and followed, after the mark, by sixteen letters of
// its whole name's hash and "-", so that the name is still this target's and
// no other's; where the folder refuses that too, the name is cut away whole,
// and where it refuses even that, eight letters of the hash are left.
// `make` answers 0 or an errno (EEXIST: another name is tried, about a hundred
// times at most, as mkstemp does; ENAMETOOLONG: a shorter form is tried). The
// name made goes to *made.
int MakeUnderFreshName(int folder, const QByteArray& targetName, const QByteArray& mark,
    const std::function<int(const QByteArray&)>& make, QByteArray* made);

// The prefix of MakeUnderFreshName's names for targetName with mark where the
// names may be at most nameMax bytes long (the target's name cut where needed).
QByteArray FreshNamePrefix(long nameMax, const QByteArray& targetName, const QByteArray& mark);

// The names in folder that MakeUnderFreshName makes for targetName with mark,
// in any of its forms.
QStringList NamesMadeFor(const QString& folder, const QByteArray& targetName, const QByteArray& mark);

// RemoveLeftOverTemporaryFiles for the folder held open at folder (the one a
// write found, by the name it was reached by), once per run for each folder.
void RemoveLeftOverTemporaryFilesIn(int folder, const QString& name);

// The mark of the program's temporary files.
extern const QByteArray kTemporaryMark;

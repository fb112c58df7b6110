#pragma once
// Who writes a copy that the program keeps while it runs (an autosave file, a
// running save's backup): a small file beside the copy, made before the copy
// has its name and removed after it has gone, that holds the writing process,
// its start, its host and the boot it runs in, as a swap file does. Where the
// file system keeps no locks, it tells a copy in use from one a crash or a kill
// left: the copy is its writer's while that process runs, and nobody's once it
// has ended. A file of its own works on every file system that holds the copy
// (extended attributes do not, and neither the autosave's name nor a backup's
// content, a copy of the document byte for byte, may carry it).
#include "files/SystemCalls.h"

#include <QByteArray>
#include <QString>

enum class Writer {
    Running, // the process that wrote the record runs: the copy is in use
    Gone, // it has ended (the machine was started again, or the process is no more)
    Unknown, // no record, or one from another host or a process that cannot be looked at
};

// This process's record for a copy, removed when the object goes (the copy is
// then no longer in use by it).
class WriterRecord
{
public:
    WriterRecord() = default;
    ~WriterRecord();
    WriterRecord(const WriterRecord&) = delete;
    WriterRecord& operator=(const WriterRecord&) = delete;

    // Makes the record for the copy named copyName in folder, which the copy
    // does not have yet: 0 or the system's reason (EEXIST where a record for
    // that name stands: the name is another copy's, unless its writer is gone).
    int make(int folder, const QByteArray& copyName);
    // Removes the record now.
    void remove();
    // Leaves the record for a copy left to be recovered: once this process has
    // ended, it tells that the copy's writer is gone.
    void leave();
    bool made() const { return !name_.isEmpty(); }

private:
    Descriptor folder_;
    QByteArray name_;
};

// Whether the process that wrote the record of the copy at path runs.
Writer WriterOf(const QString& path);

// Removes the record of the copy at path: for a copy taken over from a writer
// that is gone, once the copy has gone too.
void RemoveWriterRecord(const QString& path);

// Removes the entry name in the folder held open at folder where it is a record
// whose copy has gone and whose writer is not running. A folder's clean-up of
// left-over temporary files asks it of every entry.
void RemoveStaleWriterRecord(int folder, const char* name);

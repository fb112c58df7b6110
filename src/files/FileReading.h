#pragma once
// Reading a file the user names (a document, a table to import, a left-over
// autosave file). Only regular files are read: a named pipe would hold the
// program in open() until some writer came, a device may never end and a folder
// has no content, so each is refused at once, before it is opened for reading.
//
// A file is read as it was when it was opened: its size then is read in one
// piece, and a file that grew, shrank or was written while it was read is
// refused, never followed or taken half old and half new.
#include "files/FileFingerprint.h"
#include "files/FileIdentity.h"
#include "platform/Progress.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The largest file read: 640 MiB. The stress case of the program's documents,
// 10,000 events of the benchmarks' generator, is 80 MB, and this is over eight
// times that. Opening holds the file, libxml2's copy of it and the analysis built
// from it, within eight times the file's size: at most about 5.4 GB for a file at
// the bound. A larger file, such as a gigabyte of one description, is refused
// before a byte of it is read, so that it is told at once instead of filling the
// memory for minutes; libxml2, which counts sizes in int, could read no file past
// 2 GiB anyway.
inline constexpr qint64 kLargestFileRead = qint64(640) << 20;

// Whether a file of `size` bytes is read. What the program writes to read again
// (a document, an autosave file) is held to it before it is written.
constexpr bool WithinReadBound(qint64 size)
{
    return size <= kLargestFileRead;
}

struct FileContent {
    QByteArray data;
    bool read = false; // the whole file is in data
    bool notRegular = false; // refused: a folder, pipe, socket or device
    bool wrongStart = false; // refused by its first bytes, which are in data
    bool tooLarge = false; // refused unread: larger than kLargestFileRead
    bool changedWhileRead = false; // refused: it grew, shrank or was written while read
    bool cancelled = false; // the user stopped the read
    qint64 size = -1; // the file's size when it was opened
    QString systemError; // otherwise the system's reason ("No such file or directory")
    FileIdentity identity; // the file read
    FileFingerprint fingerprint; // of data, when the whole file is read
};

// What a reader makes of a file's first bytes: whether it can be of the kind read,
// or it takes more bytes to tell.
enum class StartVerdict { Accept, Refuse, NeedMore };

// Asked again with all the bytes read so far each time more have come, until it
// accepts or refuses: it keeps what it learnt of the earlier bytes, so that its
// work stays in proportion to the bytes however they arrive.
class StartCheck
{
public:
    virtual ~StartCheck() = default;
    virtual StartVerdict verdict(QByteArrayView bytesSoFar) = 0;
};

// With `startCheck`, a file whose first bytes it refuses is not read further, so
// that a large file of another kind costs no time. `progress`, where given, is
// told the bytes read after each piece, of the file's size.
FileContent ReadRegularFile(const QString& path, StartCheck* startCheck = nullptr, const Progress& progress = {});

#pragma once
// Reading a file the user names (a document, a table to import, a left-over
// autosave file). Only regular files are read: a named pipe would hold the
// program in open() until some writer came, a device may never end and a folder
// has no content, so each is refused at once, before it is opened for reading.
#include "platform/FileFingerprint.h"
#include "platform/FileIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct FileContent {
    QByteArray data;
    bool read = false; // the whole file is in data
    bool notRegular = false; // refused: a folder, pipe, socket or device
    bool wrongStart = false; // refused by its first bytes, which are in data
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
// that a large file of another kind costs no time.
FileContent ReadRegularFile(const QString& path, StartCheck* startCheck = nullptr);

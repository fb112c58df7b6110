#pragma once
// What a file held when this program last read or wrote it, so that a save can
// tell whether someone else (another window, another copy of the program, another
// program) has written the file since.
#include "platform/Replacing.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct FileFingerprint {
    qint64 size = -1; // -1: nothing recorded
    QByteArray hash;

    static FileFingerprint of(const QByteArray& bytes);
    bool operator==(const FileFingerprint&) const = default;
};

// True when the file at path holds other bytes than those the fingerprint
// describes, or cannot be read, or nothing was recorded for it. A file that is not
// there has not changed: writing it replaces nobody's work. The file is found as
// a write finds it, and *seen (where given) is the file whose content was
// compared, so that a write replaces that file and no other put there meanwhile.
bool FileChangedSince(const QString& path, const FileFingerprint& fingerprint, Replacing* seen = nullptr);

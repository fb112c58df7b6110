/*
 * Answers questions about a name by running the same FindDestination lookup that a write uses,
 * then reading the result. WhatNameHolds compares identity first and content second, so the file
 * is read only when it is the document's own.
 */
#include "platform/FileTarget.h"

#include "platform/FileDestination.h"
#include "platform/FileNames.h"

#include <fcntl.h>

QString WhereNameLeads(const QString& path)
{
    FileDestination destination;
    // The result is not checked: a lookup that failed late may still have found enough for PathOf
    // to name.
    FindDestination(path, &destination);
    // Where the write's lookup reached no folder, the write goes nowhere: the name as given.
    const QString found = PathOf(destination);
    return found.isEmpty() ? AbsoluteName(path) : found;
}

QString FileWrittenFor(const QString& path)
{
    FileDestination destination;
    if (FindDestination(path, &destination).failed() || !destination.throughLink)
        return path;
    const QString written = PathOf(destination);
    return written.isEmpty() ? path : written;
}

namespace
{

// A file that cannot be opened or read, or that has no recorded fingerprint, counts as changed, so
// doubt never passes for an untouched document.
NameNow::Kind contentKind(const FileDestination& destination, const FileFingerprint& content)
{
    WriteFailure opened;
    // O_NONBLOCK keeps the open from waiting, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    const bool same = file.valid() && FileHolds(file.get(), destination.status.st_size, content);
    return same ? NameNow::Kind::Document : NameNow::Kind::DocumentChanged;
}

} // namespace

NameNow WhatNameHolds(const QString& path, FileIdentity document, const FileFingerprint& content)
{
    FileDestination destination;
    NameNow now;
    // A failed lookup returns the kind NameNow starts with, with no file or path filled in.
    if (FindDestination(path, &destination).failed())
        return now;
    if (!destination.exists()) {
        now.kind = destination.throughLink ? NameNow::Kind::DanglingLink : NameNow::Kind::Free;
        now.leadsTo = PathOf(destination);
        return now;
    }
    now.file = FileIdentity::of(destination.status);
    if (now.file == document)
        now.kind = contentKind(destination, content);
    else
        now.kind = destination.throughLink ? NameNow::Kind::LinkTo : NameNow::Kind::OtherFile;
    if (destination.throughLink)
        now.leadsTo = PathOf(destination);
    return now;
}

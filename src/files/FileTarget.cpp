#include "files/FileTarget.h"

#include "files/FileDestination.h"
#include "platform/FileNames.h"

#include <fcntl.h>

QString WhereNameLeads(const QString& path)
{
    FileDestination destination;
    FindDestination(path, &destination);
    // Where the write's lookup reached no folder, the write goes nowhere: the name as given.
    const QString found = PathOf(destination);
    return found.isEmpty() ? AbsoluteName(path) : found;
}

namespace
{

NameNow::Kind contentKind(const FileDestination& destination, const FileFingerprint& content)
{
    WriteFailure opened;
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    const bool same = file.valid() && FileHolds(file.get(), destination.status.st_size, content);
    return same ? NameNow::Kind::Document : NameNow::Kind::DocumentChanged;
}

} // namespace

NameNow WhatNameHolds(const QString& path, FileIdentity document, const FileFingerprint& content)
{
    FileDestination destination;
    NameNow now;
    if (FindDestination(path, &destination).failed())
        return now;
    now.leadsTo = PathOf(destination);
    if (!destination.exists()) {
        now.kind = destination.throughLink ? NameNow::Kind::DanglingLink : NameNow::Kind::Free;
        return now;
    }
    now.file = FileIdentity::of(destination.status);
    if (now.file == document)
        now.kind = contentKind(destination, content);
    else
        now.kind = destination.throughLink ? NameNow::Kind::LinkTo : NameNow::Kind::OtherFile;
    return now;
}

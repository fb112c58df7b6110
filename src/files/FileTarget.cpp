/*
 * Both functions follow a name with FindDestination and judge the file it reaches, not the name
 * itself. WhereNameLeads turns the result into a path. WhatNameHolds also opens that file for
 * reading and has CompareFound weigh it against the document's identity and content.
 */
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

NameNow WhatNameHolds(const QString& path, FileIdentity document, const FileFingerprint& content)
{
    FileDestination destination;
    NameNow now;
    // A failed lookup returns the defaults: Unreachable, with leadsTo empty.
    if (FindDestination(path, &destination).failed())
        return now;
    now.leadsTo = PathOf(destination);
    // Without a known identity there is no device to compare, so this stays false.
    now.otherFileSystem = document.known() && IdentityOf(destination.folder.get()).device != document.device;
    if (!destination.exists()) {
        now.kind = destination.throughLink ? NameNow::Kind::DanglingLink : NameNow::Kind::Free;
        return now;
    }
    now.file = FileIdentity::of(destination.status);
    WriteFailure opened;
    // O_NONBLOCK keeps a pipe without a writer from holding up the open.
    const Descriptor file = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    switch (CompareFound(destination.status, file.get(), document, content, destination.throughLink)) {
    case FileFound::Same:
        now.kind = NameNow::Kind::Document;
        // A file found to be the document itself overrules a device number that differs.
        now.otherFileSystem = false;
        break;
    case FileFound::Changed:
        now.kind = NameNow::Kind::DocumentChanged;
        break;
    case FileFound::Other:
        now.kind = destination.throughLink ? NameNow::Kind::LinkTo : NameNow::Kind::OtherFile;
        break;
    }
    return now;
}

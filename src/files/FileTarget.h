#pragma once
// Where a name on disk leads: the checks of which file a save would write ("is
// this an autosave file", "is this a window's own file") and the replace question
// look at the file that is written, not at the name the user typed.
#include "files/FileFingerprint.h"
#include "files/FileIdentity.h"

#include <QString>

// The absolute path of the file that a write to the name writes, found by the
// write's own rule (FileDestination.h): its folder by the system's name for it,
// every link on the way and at the end followed as the write follows it. A link
// that leads nowhere is the name it points to, where that name's folder is there;
// a link the write would refuse (in a loop, into a missing folder, another user's
// in a shared sticky folder) is the link itself. A name whose folder is not there
// is the name as given.
QString WhereNameLeads(const QString& path);

// What a window's document name leads to now, against the file the window read
// or last wrote (its identity and content, CompareFound).
struct NameNow {
    enum class Kind {
        Document, // that file, with that content
        DocumentChanged, // that file, with other content
        OtherFile, // another file stands at the name
        LinkTo, // the name is a link to another file
        DanglingLink, // the name is a link that leads nowhere
        Free, // nothing stands at the name
        Unreachable, // the name cannot be looked at: the write says why
    };
    Kind kind = Kind::Unreachable;
    QString leadsTo; // the whole path the name leads to (WhereNameLeads); empty where Unreachable
    FileIdentity file; // the file standing there (Document, DocumentChanged, OtherFile, LinkTo)
    // The folder the name is in now is on another file system than the
    // document was (the disk it was on unmounted leaves its bare mount point).
    bool otherFileSystem = false;
};
NameNow WhatNameHolds(const QString& path, FileIdentity document, const FileFingerprint& content);

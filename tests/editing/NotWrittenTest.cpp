// The words for a file not written: whose a file is that its owner has not let
// the user write, where a file renamed away during its write went, and where a
// backup could only be made that fewer than the document's readers can read.
#include "editing/NotWritten.h"

#include <gtest/gtest.h>

TEST(NotWritten, SaysWhoseTheFileIsWhereTheFileWentAndWhereTheOldContentIs)
{
    WriteFailure group = WriteFailure::of(WriteError::NotLetWrite);
    group.owner = 61234; // users and groups the system has no names for
    group.group = 61235;
    group.inGroup = true;
    WriteFailure user = group;
    user.inGroup = false;
    WriteFailure moved = WriteFailure::of(WriteError::MovedAway);
    moved.movedTo = "/shared/archive.qorh";
    moved.backup = "/shared/.doc.qorh.elvor-backup-a1B2c3";
    WriteFailure notShared = WriteFailure::of(WriteError::BackupNotShared);
    notShared.backupFolder = "/home/colleague/.cache/elvor";
    const struct {
        WriteFailure failure;
        const char* told;
    } cases[] = {
        { group,
            "\"doc.qorh\" belongs to user 61234, who has not let the group 61235 write it. Save As keeps your work in "
            "a file of your own" },
        { user,
            "\"doc.qorh\" belongs to user 61234, who has not let you write it. Save As keeps your work in a file "
            "of your own" },
        { moved,
            "another program moved the file away from its name while it was written: the new content is in "
            "\"/shared/archive.qorh\"\nThe file's old content is kept in "
            "\"/shared/.doc.qorh.elvor-backup-a1B2c3\"." },
        { notShared,
            "the copy of its old content could not be made in \"/home/colleague/.cache/elvor\": fewer than "
            "the file's readers could read it there" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(NotWrittenReason(c.failure, "/shared/doc.qorh"), QString::fromUtf8(c.told));
    }
}

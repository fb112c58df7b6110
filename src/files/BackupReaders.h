#pragma once
// Who may read the backup that a write in place makes of a document's old
// content: exactly the document's readers, also where the backup is another
// user's than the document (a colleague's save of the owner's document).
#include <sys/stat.h>

// Gives the new backup open at backup the group of the document open at
// document (whose status is given) where the system lets this user, and the
// document's access list: its entries as they take effect, with entries for
// the document's owner and group where the backup's own differ (the backup's
// owner, who made it, may read and write it). Where the file system keeps no
// access lists, the document's mode, and where its group cannot be given, the
// backup's group gets what others get (as GLib's backups do): never more than
// the document gives. 0 or the system's reason; *exact false where the backup
// could only be made readable by fewer than the document's readers (its group
// not given, or its owner another user than the document's, who may not read
// it as one of the others or of its group).
int ShareWithReaders(int document, const struct stat& status, int backup, bool* exact);

#pragma once
// Taking a left-over autosave file for this program's recovery, so that two
// programs started at the same moment never both recover it. The file is
// renamed to a free autosave name of its own beside it: of two programs
// renaming one name, the kernel gives it to one, on every file system, whether
// it keeps locks or not; the other finds the name gone and leaves it. The new
// name's writer record (this process) is made before the rename, so that a
// program killed while it holds the file leaves it to the next start under that
// name, and a program listing the folder meanwhile sees it in use where locks
// are refused. Where locks are kept, the file and the old contents beside it
// are locked before the rename and while they are held: a listing and a
// clearing of the folder ask the lock alone.
#include "files/SystemCalls.h"
#include "files/WriterRecord.h"

#include <QString>
#include <QStringList>
#include <vector>

// The left-over a claimed name stands for: the name without its "_" and number,
// where no file stands there any more; empty for any other name.
QString ClaimedFrom(const QString& path);

// The old contents beside a left-over (TemporaryFilesOf), the newest first:
// those by its own name, or, for a file a claim renamed and its program left
// (killed, or refused its name back), those by the name it was claimed from.
QStringList OldContentsOf(const QString& leftOver);

class LeftOverClaim
{
public:
    // Takes the left-over at path. Where the folder takes no new name (a
    // read-only folder, a name too long), it is held where it is, by its lock
    // where the file system keeps locks, as far as it can be.
    explicit LeftOverClaim(const QString& path);
    // Puts the file back where it still stands under the claimed name.
    ~LeftOverClaim();
    LeftOverClaim(const LeftOverClaim&) = delete;
    LeftOverClaim& operator=(const LeftOverClaim&) = delete;

    // False where another program has taken it or holds it, or it is no
    // regular file any more: this program leaves it.
    bool held() const { return held_; }
    // The name the file has while held: the claimed name, or the left-over's
    // own where it could not be renamed.
    const QString& file() const { return file_; }
    // The old contents beside the left-over (OldContentsOf), the newest
    // first, held with it: a program clearing the folder
    // meanwhile does not take them for a crashed save's.
    const QStringList& oldContents() const { return oldContents_; }
    // Gives the file its left-over name again where that is free (else it
    // stays where it is, which its writer record then tells is left over once
    // this program has ended): the name it has now.
    QString putBack();

private:
    bool claim(int folder, const QString& path);

    QString leftOver_;
    QString file_;
    Descriptor lock_;
    QStringList oldContents_;
    std::vector<Descriptor> oldContentLocks_;
    WriterRecord record_;
    bool held_ = false;
};

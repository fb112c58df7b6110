#pragma once
// Reopening the autosave files that windows of an earlier run left behind (a
// crash, a killed process). The list is taken before any window opens, so the
// files the reopened windows make are never visited; a file is deleted only
// after its document was read exactly (the window holds it as its document file)
// and written to the new window's own autosave file, so a second crash at any
// moment still finds the analysis, and a file that holds something else (a page
// of another kind under such a name, a damaged document) is never lost. A damaged
// document whose analysis a window holds, but not every part of it, is kept under
// a name the next start does not take, so that it is not recovered again.
#include <QString>
#include <QStringList>
#include <functional>

// The left-over autosave files in the folder, in name order: regular files (no
// folders, no links) whose names begin with "autosaved_ELVOR-data_" and end with
// ".qorh", letter case ignored, that no running window of this or another copy
// of the program holds. Empty when the folder is empty or missing.
QStringList ListLeftOverAutosaves(const QString& folder);

// How reopening one left-over file went.
enum class Reopened {
    Failed, // the document could not be read exactly
    Unsaved, // read, but the new window's autosave file is not on the storage device
    Saved, // read and on the storage device in the new window's autosave file
    Partly, // read, but not every part of it, and on the storage device as Saved is
};

// How the recovery went; kept, unsaved and partly name the files where they are now.
struct RecoveryResult {
    QStringList recovered; // reopened and deleted (or left where deleting failed), by their left-over names
    QStringList kept; // not read exactly: still in the folder
    QStringList unsaved; // reopened, but kept: the analysis is on disk nowhere else
    QStringList partly; // the names under which what was read partly, and its old contents, are kept
    QStringList copiesKept; // the left-overs whose old contents beside them stay (CopiesOfKept)
};

// Opens each file through open (the file to read, and the left-over it stands
// for), having taken it first (LeftOverClaim.h), so that a second copy starting
// at the same moment leaves it alone: it is read under the name it was claimed
// by, and goes back to its own name, where that is free, if it stays. A
// left-over that is empty or cannot be read is recovered from the old content
// that its last rewrite exchanged out, where a crash kept that
// (TemporaryFilesOf, by its own name), the newest first. Where open reports Saved,
// the left-over goes with the temporary files its rewrites left, but a left-over
// that holds something other than a document read exactly, which stays (kept).
// Where it reports Partly, the file read and those temporary files are kept
// beside it under "kept_" and their names (partly), and the left-over counts as
// recovered.
// A file that another copy took or holds by now is skipped, and its old
// contents stay for that copy. open must not throw; a failure is its Failed.
RecoveryResult RecoverLeftOverAutosaves(
    const QStringList& files, const std::function<Reopened(const QString& file, const QString& leftOver)>& open);

// The names of the temporary files beside the left-overs still in the folder
// after a recovery, and beside those another program took meanwhile: the
// clean-up leaves them, as the only copy of an analysis may be among them.
QStringList CopiesOfKept(const RecoveryResult& result);

// The title a recovered document gets: its file name up to the first "." without
// the autosave prefix, so that Save proposes "20261212930.qorh"; empty when nothing is left.
QString RecoveredTitle(const QString& path);

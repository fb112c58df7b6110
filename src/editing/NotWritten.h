#pragma once
// Why a file was not written, in the words of the user-interface text table.
#include "files/SafeFile.h"

// Why, in the user's words: read-only, not a regular file, changed meanwhile,
// written but not confirmed, or the system's reason; and where a file holds the
// old content that could not be put back, or another program's file that the
// write moved aside, where it lies.
QString NotWrittenReason(const WriteFailure& failure, const QString& path);

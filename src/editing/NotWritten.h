#pragma once
// Why a file was not written, in the words of the user-interface text table.
#include "platform/SafeFile.h"

// Why, in the user's words: read-only, not a regular file, changed meanwhile, or
// the system's reason; and where a backup holds the old content that could not
// be put back, where it lies.
QString NotWrittenReason(const WriteFailure& failure, const QString& path);

#pragma once
// Why a file was not written, in the words of the user-interface text table.
#include "platform/SafeFile.h"

// That the file at path is read-only, or else the system's reason.
QString NotWrittenReason(const WriteFailure& failure, const QString& path);

#pragma once
// Why a file was not read, in the words of the user-interface text table.
#include "files/FileReading.h"

// Not a regular file, too large (naming its size), changed while it was read, or
// the system's reason.
QString NotReadReason(const FileContent& content);

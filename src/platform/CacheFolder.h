#pragma once
// The user's cache folder, where a file goes that the folder of its target takes
// no new file for (a backup, a print job), to be written in place from there.
#include "platform/SystemCalls.h"

#include <QString>

// Its path; empty where the system names none.
QString CacheFolder();

// The folder, made where it is missing, held open; invalid with the system's
// reason in *error where it cannot be.
Descriptor OpenCacheFolder(int* error);

#pragma once
// Why a file was not read, in the words of the user-interface text table.
#include "files/FileReading.h"

#include <utility>

// Not a regular file, too large (naming its size), changed while it was read, or
// the system's reason.
QString NotReadReason(const FileContent& content);

// A size and the bound it passed, in MB with as many decimals as tell them apart.
std::pair<QString, QString> MegabytesApart(qint64 size, qint64 bound);

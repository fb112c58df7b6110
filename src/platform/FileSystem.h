#pragma once
// Questions to the file system about a name, apart from reading and writing it.
#include <QString>

// Whether anything stands under the name: a file, a folder, or a link, also one
// that leads nowhere, which writing would replace all the same.
bool FinnsPaDisk(const QString& path);

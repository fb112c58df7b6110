#pragma once
// Questions to the file system about a name, apart from reading and writing it.
#include <QString>

// Whether anything stands under the name: a file, a folder, or a link, also one
// that leads nowhere, which writing would replace all the same. Judged as the
// write finds its name (FileDestination.h): a link on the way that the write
// would not follow is not followed here either.
bool FinnsPaDisk(const QString& path);

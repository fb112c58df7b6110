/*
 * Leaves the answer to NameIsTaken, so existence is judged by that one lookup.
 */
#include "platform/FileSystem.h"

#include "platform/FileDestination.h"

bool FinnsPaDisk(const QString& path)
{
    return NameIsTaken(path);
}

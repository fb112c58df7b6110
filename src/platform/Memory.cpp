#include "platform/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the largest the library allows here) come from the
    // heap, not from a mapping of their own that is unmapped when freed, and up
    // to 256 MB of free heap stays with the process.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

void MergeFreedBlocksAtOnce()
{
#if defined(__GLIBC__)
    // No block is small enough for the fast bins, which are never merged on free.
    mallopt(M_MXFAST, 0);
#endif
}

#pragma once
// Every edit of an analysis serialises the whole document and compares it with
// the one before: buffers of the document's size are taken and given back at
// every change. The C library's default hands such buffers back to the system
// at once and has the next edit fault every page in again, which on a large
// analysis costs more than the copying itself. The program keeps them instead.
void KeepFreedMemoryForReuse();

// An analysis is some hundred thousand small blocks. The C library's default
// keeps freed small blocks aside unmerged, and the next request of a kilobyte or
// more merges them all, whatever it serves: after a large analysis was freed,
// that request took milliseconds longer (a document read right after a window
// closed, up to a tenth longer). The program has the library merge each block in
// the free that returns it.
void MergeFreedBlocksAtOnce();

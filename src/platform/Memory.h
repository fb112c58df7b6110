#pragma once
// Every edit of an analysis serialises the whole document and compares it with
// the one before: buffers of the document's size are taken and given back at
// every change. The C library's default hands such buffers back to the system
// at once and has the next edit fault every page in again, which on a large
// analysis costs more than the copying itself. The program keeps them instead.
void KeepFreedMemoryForReuse();

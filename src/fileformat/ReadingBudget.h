#pragma once
// The memory a reading of a document may hold, for any content: eight times the
// file's size plus a fixed base. A document of many small elements (a million
// empty "<orsak/>" in 8 MB) would otherwise take gigabytes; it is refused when the
// elements read so far reach the analysis's share, before more are made.
//
// The reading holds the file, libxml2's copy of it and, for a damaged file, the
// cleaned text and libxml2's copy of that: four times the file's size. The
// analysis takes the rest. What an element costs is an upper bound of what the
// model allocates for it (measured, with the allocator's own overhead): a written
// document always fits, since the writer writes every field of an element in far
// more bytes than the element costs per byte here.
#include <cstddef>

inline constexpr std::size_t kReadingBase = std::size_t(32) << 20;
inline constexpr std::size_t kReadingBytesPerFileByte = 8;

// An event, cause, barrier, deviation or text box, empty (measured: at most 690
// bytes, an event's).
inline constexpr std::size_t kElementCost = 768;
// Each column of an event that takes a column value of its own: its columns,
// shared until then, are copied.
inline constexpr std::size_t kColumnCost = 128;
// A text taken into a field or a list: its UTF-16 and this.
inline constexpr std::size_t kTextCost = 64;
// A node of libxml2's own tree of an entity's content.
inline constexpr std::size_t kLibxml2NodeCost = 256;

// The analysis's share of a reading of a file of `fileSize` bytes.
constexpr std::size_t AnalysisBudget(std::size_t fileSize)
{
    return (kReadingBytesPerFileByte - 4) * fileSize + kReadingBase / 2;
}

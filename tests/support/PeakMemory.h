#pragma once
// The most memory the program held while one lives, counted at every allocation
// from the allocator's own record (the sanitizers' allocator), with the 16 bytes
// a block costs the system allocator beyond what is asked for. Available only in a
// build with AddressSanitizer, which the tests run under.
#include <cstddef>

class PeakMemory
{
public:
    PeakMemory();
    ~PeakMemory();
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    static bool available();
    // The most held beyond what was held when it began.
    std::size_t peak() const;
};

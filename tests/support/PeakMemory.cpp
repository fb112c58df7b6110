/*
 * Two allocator hooks keep a running block count and raise a shared peak while a PeakMemory lives;
 * peak() is that value less the amount held at construction. The counters are globals that the
 * constructor resets, so only one instance may live at a time. Without AddressSanitizer nothing is
 * measured.
 */
#include "PeakMemory.h"

#include <algorithm>
#include <atomic>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ELVOR_PEAK_MEMORY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ELVOR_PEAK_MEMORY 1
#endif

#ifdef ELVOR_PEAK_MEMORY
#include <sanitizer/allocator_interface.h>

namespace
{

constexpr long long kBlockOverhead = 16;

std::atomic<bool> g_counting { false };
std::atomic<long long> g_blocks { 0 };
std::atomic<long long> g_start { 0 };
std::atomic<long long> g_peak { 0 };

long long Held()
{
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes()) + kBlockOverhead * g_blocks.load();
}

void Allocated(const volatile void*, std::size_t)
{
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    ++g_blocks;
    const long long held = Held();
    long long peak = g_peak.load();
    // A failed exchange reloads `peak`, so the loop ends once this value is stored or another
    // thread has stored one at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) { }
}

// Freeing a block made before counting began takes g_blocks below zero, which lowers Held()
// against the start as it should.
void Freed(const volatile void*)
{
    if (g_counting.load(std::memory_order_relaxed))
        --g_blocks;
}

const bool g_installed = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;

} // namespace

PeakMemory::PeakMemory()
{
    g_blocks = 0;
    g_start = Held();
    g_peak = g_start.load();
    g_counting = true;
}

PeakMemory::~PeakMemory()
{
    g_counting = false;
}

bool PeakMemory::available()
{
    return g_installed;
}

std::size_t PeakMemory::peak() const
{
    return std::size_t(std::max(0LL, g_peak.load() - g_start.load()));
}

#else

PeakMemory::PeakMemory() = default;
PeakMemory::~PeakMemory() = default;

bool PeakMemory::available()
{
    return false;
}

std::size_t PeakMemory::peak() const
{
    return 0;
}

#endif

#include "shell/startup_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace signcast {

#if defined(__GLIBC__)
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Room for a maximised window's backing store and canvas. Only the 2 MB pages written to become
// resident.
constexpr std::size_t kReserve = std::size_t{24} << 20;
// The largest the allocator accepts; above the reserve, so that the reserve itself is heap.
constexpr int kLargeBlock = 32 << 20;
// Free memory the heap keeps at its top after start-up: about the canvas of a maximised window, so
// that a resize does not hand pages back only to fault them in again.
constexpr int kKeptFree = 8 << 20;

}  // namespace

StartupHeap::StartupHeap() {
    // Without both limits raised the reserve would be a mapping of its own, or be handed back to
    // the system the moment it is freed.
    if (mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 0 || mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock) == 0)
        return;
    void* block = std::malloc(kReserve);
    if (!block) return;
    // Freed, the block joins the top of the heap, where the next allocations are carved from.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + kReserve) & ~(kHugePage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    std::free(block);
    // The next blocks are carved from the reserve's start, and its part before the first 2 MB page
    // would be faulted in 4 KB at a time. Held, and never written, until the first frame, that part
    // has start-up's blocks begin on the first 2 MB page.
    constexpr std::size_t kChunkHeader = 2 * sizeof(std::size_t);
    if (first - start > 2 * kChunkHeader) head_ = std::malloc(first - start - kChunkHeader);
}

void StartupHeap::finish() {
    mallopt(M_TRIM_THRESHOLD, kKeptFree);
    std::free(head_);
    head_ = nullptr;
}

#else

StartupHeap::StartupHeap() = default;
void StartupHeap::finish() {}

#endif

}  // namespace signcast

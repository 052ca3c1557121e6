/*
 * Allocates zeroed, large-page-aligned blocks and advises the system to back them with large
 * pages.
 */
#include "engine/core/largepages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void AdviseLargePages(void* p, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // The start rounds up and the end down: 4 MiB at 3 MiB gives 4..6 MiB.
  const uintptr_t begin =
      (reinterpret_cast<uintptr_t>(p) + LargePageSize - 1) & ~(LargePageSize - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(LargePageSize - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

void* AllocateLargeBlock(size_t bytes) {
  // aligned_alloc expects a multiple of the alignment.
  const size_t rounded = (bytes + LargePageSize - 1) & ~(LargePageSize - 1);
  void* p = std::aligned_alloc(LargePageSize, rounded);
  if (!p) return nullptr;
  AdviseLargePages(p, rounded);
  std::memset(p, 0, rounded);
  return p;
}

void FreeLargeBlock(void* p) {
  std::free(p);
}

#include "core/platform/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qf {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the allocator's own upper bound) come from the heap
    // rather than a mapping of their own, which is unmapped on free and
    // faulted in again on the next use.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Free memory at the top of a heap is kept up to this much.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace qf

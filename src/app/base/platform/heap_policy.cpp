#include "base/platform/heap_policy.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qf {

void applyHeapPolicy()
{
#if defined(__GLIBC__)
    // Qt's PDF writer takes two 10 MB scratch blocks for every page it
    // compresses and frees them again. By default glibc gives the top of the
    // heap back to the system once 20 MB of it is free, so the next page maps
    // fresh memory and takes a page fault for every 4 KB it touches. On a
    // virtual machine that costs more than compressing the page, and a
    // 400-page report took twice as long. Blocks below 32 MB (the most glibc
    // allows) now come from the heap, and up to 64 MB stays free at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace qf

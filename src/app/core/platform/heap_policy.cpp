#include "core/platform/heap_policy.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qf {

void applyHeapPolicy()
{
#if defined(__GLIBC__)
    // Qt's PDF writer takes two 10 MB scratch blocks for every page it
    // compresses and frees them again. By default glibc returns the top of
    // the heap to the system once 20 MB of it is free, so the next page maps
    // fresh memory and pays a page fault for every 4 KB it touches, which on
    // a virtual machine costs more than compressing the page. Keeping up to
    // 64 MB free at the top, and serving blocks below 32 MB (the most glibc
    // allows) from the heap, lets those pages be reused. A year's list at the
    // largest scale gains the same way when it is rebuilt.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace qf

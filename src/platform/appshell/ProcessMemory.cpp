#include "ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvex::appshell {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Up to 256 MB stays free at the top of the heap; blocks below 32 MB come
    // from the heap (and go back to it), not from mappings of their own that
    // are unmapped on every free.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

} // namespace orvex::appshell

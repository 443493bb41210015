#include "app/MemoryTuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace app {

void KeepLargeBuffersOffTheHeap() {
#if defined(M_MMAP_THRESHOLD)
    // Setting the threshold at all switches its sliding off; 128 KiB is the allocator's own
    // starting value, so small objects stay on the heap exactly as before.
    constexpr int kLargeBuffer = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBuffer);
#endif
}

}  // namespace app

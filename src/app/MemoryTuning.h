#pragma once

namespace app {

/// Asks the C library's allocator to give every large buffer (images, pixel surfaces, canvas
/// layers) its own mapping, returned to the system when freed. Each level frees and makes a few
/// dozen such buffers; left to its sliding threshold, the allocator moves them onto the heap after
/// the first level, where they fragment it and stay resident for the rest of the run.
void KeepLargeBuffersOffTheHeap();

}  // namespace app

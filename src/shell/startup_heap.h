#pragma once

// Start-up writes a few megabytes of fresh memory on the main thread: the window's backing store,
// the LED canvas, font tables. Each 4 KB page costs the kernel a fault, and on a virtual machine a
// fault costs about 10 us; the same memory in 2 MB pages costs a handful. So large blocks come from
// the heap instead of a mapping each (as the allocator's own sliding limit has them after a few
// large releases: a resized window reuses the memory of its last canvas), and the heap's next
// megabytes are offered to the kernel for transparent huge pages. Where the kernel has them
// switched off, or the C library is not glibc, nothing changes. Made first thing in main.

namespace signcast {

class StartupHeap {
public:
    StartupHeap();

    // Once the first frame is painted: what start-up left unused at the top of the heap goes back
    // to the system at the next release.
    void finish();

private:
    void* head_ = nullptr;  // the reserve's part below its first 2 MB page
};

}  // namespace signcast

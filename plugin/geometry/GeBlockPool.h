// Freed blocks of the kernel's lines and arcs kept for reuse, per thread. They are made and
// dropped by the thousand in every track generation run, and the general allocator costs several
// times more per block than taking one back from here. A thread's kept blocks go back to the
// general allocator when the thread ends; blocks freed after that go straight back too.
#pragma once
#include <cstddef>

namespace gepool {

enum Kind { kLine, kArc, kKinds };

// A block of size bytes: for the kind's own size (pooled) one kept on this thread or a new one,
// for any other size (a derived class) one from the general allocator.
void* Take(Kind kind, std::size_t size, std::size_t pooled);
// Keeps a block of size bytes taken for the kind (on any thread), or frees one of another size.
void Give(Kind kind, void* p, std::size_t size, std::size_t pooled);

}  // namespace gepool

#include "plugin/geometry/GeBlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block stays poisoned: a use after delete is still reported.
#define KES_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KES_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KES_POOL_POISON(p, n) ((void)(p), (void)(n))
#define KES_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace gepool {
namespace {

struct Block {
  Block* next;
};

// Plain per-thread state (no constructor or destructor of its own, so it can be read at any time).
struct Lists {
  Block* head[kKinds];
  std::size_t size[kKinds];
  bool closed;  // the thread is ending: nothing is kept any more
};
thread_local Lists t_lists;

// Gives a thread's kept blocks back when the thread ends.
struct Reaper {
  ~Reaper() {
    t_lists.closed = true;
    for (int k = 0; k < kKinds; ++k) {
      while (Block* b = t_lists.head[k]) {
        KES_POOL_UNPOISON(b, t_lists.size[k]);
        t_lists.head[k] = b->next;
        ::operator delete(b);
      }
    }
  }
};
thread_local Reaper t_reaper;

}  // namespace

void* Take(Kind kind, std::size_t size, std::size_t pooled) {
  if (size != pooled) return ::operator new(size);
  if (Block* b = t_lists.head[kind]) {
    KES_POOL_UNPOISON(b, size);
    t_lists.head[kind] = b->next;
    return b;
  }
  return ::operator new(size);
}

void Give(Kind kind, void* p, std::size_t size, std::size_t pooled) {
  if (p == nullptr) return;
  if (size != pooled || t_lists.closed) {
    ::operator delete(p);
    return;
  }
  static_cast<void>(&t_reaper);  // sets the reaper up on this thread's first keep
  Block* b = static_cast<Block*>(p);
  b->next = t_lists.head[kind];
  t_lists.head[kind] = b;
  t_lists.size[kind] = size;
  KES_POOL_POISON(b, size);
}

}  // namespace gepool

/*
 * Hands out integer handle values for shared kernel objects and guards the table with one mutex.
 * FindHandle copies a reference out and CloseHandle drops only the table's own, so an object
 * closed during a wait lives until that wait returns.
 */
#include "platform/win/handles.h"

#include <mutex>
#include <unordered_map>

#include "platform/win/errors.h"

namespace kes {
namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  uintptr_t next = 0x100;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // never destroyed: handles may close at exit
  return *table;
}

}  // namespace

DWORD KernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Values run 0x100, 0x104, 0x108 and a closed one is not given out again, so a stale handle
  // finds nothing instead of a newer object.
  uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE h) {
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
  return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace kes

BOOL CloseHandle(HANDLE h) {
  std::shared_ptr<kes::KernelObject> object;  // released outside the lock
  {
    auto& t = kes::Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(h));
    if (it == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The destructor may itself close a handle, which would deadlock on this non-recursive mutex
    // if it ran here.
    object = std::move(it->second);
    t.objects.erase(it);
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds) {
  auto object = kes::FindHandle(h);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(milliseconds);
}

// The handle table behind every HANDLE the stand-in gives out (files, finds, mappings, events,
// processes, devices). A handle keeps its object alive until CloseHandle.
#pragma once
#include <memory>

#include "platform/win/types.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

BOOL CloseHandle(HANDLE h);
// Waits until the object is signalled: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE h, DWORD milliseconds);

namespace kes {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Objects that can be waited on (events, processes) override this.
  virtual DWORD Wait(DWORD milliseconds);
};

// Enters the object in the table and returns its new handle (never NULL or INVALID_HANDLE_VALUE).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null for an unknown or closed handle.
std::shared_ptr<KernelObject> FindHandle(HANDLE h);
template <typename T>
std::shared_ptr<T> FindHandleAs(HANDLE h) {
  return std::dynamic_pointer_cast<T>(FindHandle(h));
}

}  // namespace kes

/*
 * Keeps a process-wide table of named devices and carries control requests to them. Opening finds
 * the device by upper-cased name and wraps it in a handle object; later requests go from handle to
 * device without the table. The mutex covers only the table, so a device used from several threads
 * needs its own locking.
 */
#include "platform/win/devices.h"

#include <cctype>
#include <map>
#include <mutex>

#include "platform/win/errors.h"
#include "platform/win/handles.h"

namespace kes {
namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

struct DeviceTable {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Device>> devices;  // by upper-case name
};

// Allocated once and never freed, so code running during static destruction can still use it.
DeviceTable& Table() {
  static DeviceTable* table = new DeviceTable;
  return *table;
}

// An open device handle; it keeps the device alive even if it is unregistered meanwhile.
class DeviceHandle : public KernelObject {
 public:
  explicit DeviceHandle(std::shared_ptr<Device> d) : device(std::move(d)) {}
  std::shared_ptr<Device> device;
};

}  // namespace

// Default for devices that answer control requests only: zero bytes and an error.
BOOL Device::Read(void*, DWORD, DWORD* read) {
  if (read) *read = 0;
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

BOOL Device::Write(const void*, DWORD, DWORD* written) {
  if (written) *written = 0;
  SetLastError(ERROR_INVALID_FUNCTION);
  return FALSE;
}

void RegisterDevice(std::string_view name, std::shared_ptr<Device> device) {
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Handles already open on a replaced device keep using the old one.
  t.devices[Upper(name)] = std::move(device);
}

void UnregisterDevice(std::string_view name) {
  auto& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.devices.erase(Upper(name));
}

bool IsDevicePath(std::string_view path, std::string* name) {
  auto sep = [](char c) { return c == '\\' || c == '/'; };
  // Four prefix characters plus at least one of name; on failure name is left untouched.
  if (path.size() < 5 || !sep(path[0]) || !sep(path[1]) || path[2] != '.' || !sep(path[3]))
    return false;
  if (name) *name = std::string(path.substr(4));
  return true;
}

HANDLE OpenDevice(std::string_view name) {
  std::shared_ptr<Device> device;
  {
    auto& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.devices.find(Upper(name));
    if (it != t.devices.end()) device = it->second;
  }
  if (!device) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return AddHandle(std::make_shared<DeviceHandle>(std::move(device)));
}

std::shared_ptr<Device> DeviceOfHandle(HANDLE h) {
  auto dh = FindHandleAs<DeviceHandle>(h);
  return dh ? dh->device : nullptr;
}

}  // namespace kes

// The request runs to completion on the calling thread; the overlapped argument is ignored.
BOOL DeviceIoControl(HANDLE h, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                     LPDWORD bytesReturned, LPOVERLAPPED) {
  auto device = kes::DeviceOfHandle(h);
  if (!device) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD returned = 0;
  // Cleared first so that a failing device which sets no code of its own can be recognised below
  // and given ERROR_GEN_FAILURE.
  SetLastError(ERROR_SUCCESS);
  BOOL ok = device->IoControl(code, in, inSize, out, outSize, &returned);
  if (bytesReturned) *bytesReturned = returned;
  if (!ok && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_GEN_FAILURE);
  return ok;
}

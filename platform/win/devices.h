// Device table for "\\\\.\\NAME" paths: CreateFile opens a registered device, DeviceIoControl
// calls it. No device is registered by default, so an open fails as on a machine without the
// hardware; tests register simulated devices.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/files.h"

#define CTL_CODE(DeviceType, Function, Method, Access) \
  (((DWORD)(DeviceType) << 16) | ((DWORD)(Access) << 14) | ((DWORD)(Function) << 2) | (DWORD)(Method))
#define DEVICE_TYPE_FROM_CTL_CODE(ctrlCode) (((DWORD)(ctrlCode) & 0xffff0000u) >> 16)
#define METHOD_FROM_CTL_CODE(ctrlCode) ((DWORD)((ctrlCode) & 3u))
#define METHOD_BUFFERED 0u
#define METHOD_IN_DIRECT 1u
#define METHOD_OUT_DIRECT 2u
#define METHOD_NEITHER 3u
#define FILE_ANY_ACCESS 0u
#define FILE_SPECIAL_ACCESS FILE_ANY_ACCESS
#define FILE_READ_ACCESS 0x0001u
#define FILE_WRITE_ACCESS 0x0002u
#define FILE_DEVICE_UNKNOWN 0x00000022u

BOOL DeviceIoControl(HANDLE device, DWORD ioControlCode, LPVOID inBuffer, DWORD inBufferSize,
                     LPVOID outBuffer, DWORD outBufferSize, LPDWORD bytesReturned,
                     LPOVERLAPPED overlapped);

namespace kes {

// A simulated device. Failing calls set the thread error code (SetLastError) and return FALSE.
class Device {
 public:
  virtual ~Device() = default;
  virtual BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize,
                         DWORD* bytesReturned) = 0;
  virtual BOOL Read(void* buffer, DWORD size, DWORD* read);
  virtual BOOL Write(const void* buffer, DWORD size, DWORD* written);
};

// Registers (or replaces) the device for "\\\\.\\name"; names compare case-insensitively.
void RegisterDevice(std::string_view name, std::shared_ptr<Device> device);
void UnregisterDevice(std::string_view name);
// True for "\\\\.\\NAME" (either slash); name receives NAME.
bool IsDevicePath(std::string_view path, std::string* name = nullptr);
// Opens a registered device: a new handle, or INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND.
HANDLE OpenDevice(std::string_view name);
// The device behind an open device handle, or null for any other handle.
std::shared_ptr<Device> DeviceOfHandle(HANDLE h);

}  // namespace kes

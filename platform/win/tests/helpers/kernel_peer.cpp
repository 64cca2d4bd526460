// The other process of the shared-object tests, as a controller would be:
//   kes_win_peer <mapping> <event> <ack-event>
// creates the mapping (4096 bytes) and the auto-reset event, waits up to 10 s for the event,
// checks that the mapping starts with "hello peer", writes "hello back" after it and sets the
// ack event (manual reset, created by the test). Exit code 0 on success.
#include <cstring>

#include "platform/win/win32.h"

int main(int argc, char** argv) {
  if (argc != 4) return 10;
  HANDLE map = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, argv[1]);
  if (!map || GetLastError() == ERROR_ALREADY_EXISTS) return 11;
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, argv[2]);
  if (!event || GetLastError() == ERROR_ALREADY_EXISTS) return 12;
  char* view = static_cast<char*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (!view) return 13;
  if (WaitForSingleObject(event, 10000) != WAIT_OBJECT_0) return 14;
  if (std::strcmp(view, "hello peer") != 0) return 15;
  std::strcpy(view + 64, "hello back");
  HANDLE ack = OpenEvent(EVENT_ALL_ACCESS, FALSE, argv[3]);
  if (!ack || !SetEvent(ack)) return 16;
  // The event was auto-reset: a second wait must time out.
  if (WaitForSingleObject(event, 50) != WAIT_TIMEOUT) return 17;
  UnmapViewOfFile(view);
  CloseHandle(ack);
  CloseHandle(event);
  CloseHandle(map);
  return 0;
}

// TRACE output goes to OutputDebugString.
#include "platform/mfc/CString.h"
#include "platform/win/debug.h"

void AfxTraceText(const char* lpszText) {
  if (lpszText) OutputDebugString(lpszText);
}

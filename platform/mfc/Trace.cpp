// TRACE output.
#include <cstdio>
#include <cstdlib>

#include "platform/mfc/CString.h"

void AfxTraceText(const char* lpszText) {
  if (std::getenv("KESTROVA_DEBUG") && lpszText) std::fputs(lpszText, stderr);
}

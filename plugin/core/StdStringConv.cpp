/*
 * Both directions pass the length explicitly, so neither depends on a terminating zero.
 */
#include "plugin/core/StdStringConv.h"

std::string StdStringFromCString(const CString& str) {
  return std::string(static_cast<LPCTSTR>(str), static_cast<size_t>(str.GetLength()));
}

void CStringFromStdString(const std::string& str, CString& strOut) {
  strOut = CString(str.data(), static_cast<int>(str.size()));
}

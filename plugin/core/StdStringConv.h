// Conversions between CString and std::string used by the maker-specific database code.
#pragma once
#include <string>

#include "platform/mfc/mfc.h"

// The characters of the CString as a standard string.
std::string StdStringFromCString(const CString& str);
// Assigns the characters of the standard string, with its length, to strOut.
void CStringFromStdString(const std::string& str, CString& strOut);

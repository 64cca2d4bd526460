// Numbers and texts of the settings files: reading a value as the C conversions do, and
// writing doubles so that they read back equal.
#pragma once
#include "platform/win/win32.h"
#include "platform/mfc/mfc.h"

// The leading number of a text, as atof reads it (blanks first, then the longest number);
// 0.0 when the text does not begin with one. Independent of the process locale.
double SettingTextToDouble(const char* psz);
// The leading whole number of a text, as atoi reads it; 0 when there is none, the nearest
// int when it is out of range.
int SettingTextToInt(const char* psz);

// A double as a plain decimal that reads back to the same value: six decimals when they are
// exact (the form the Windows programs write), else the shortest decimal that is exact.
CString FormatSettingDouble(double value);

// A profile value read as text with a buffer of nBuffer bytes (at most nBuffer-1 characters
// arrive), the default given as text.
CString ReadProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile,
                        DWORD nBuffer = 128);
// A profile value read as text whatever its length.
CString ReadProfileTextWhole(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile);

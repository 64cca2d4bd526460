// The keys of VoskArx.INI [CGlobalParam]: how each is read, its default and its member.
// Load reads and Save writes the filed keys in the order of g_globalParamKeys.
#pragma once
#include <cstddef>
#include "plugin/core/GlobalParam.h"

enum class GlobalParamKeyKind {
  kTextDouble,   // text of at most 127 characters, converted as atof
  kTextInt,      // text of at most 127 characters, converted as atoi
  kText,         // text kept as it is
  kInt,          // whole number
  kEqualsOne,    // whole number; the bool is true exactly when it is 1
  kIs4AxisErr,   // text, converted as atoi, kept in the multi-cut offset record
};

struct GlobalParamKey {
  const char* pszKey;
  GlobalParamKeyKind kind;
  const char* pszDefault;  // text kinds
  int nDefault;            // whole-number kinds
  double CGlobalParam::*pDouble;
  int CGlobalParam::*pInt;
  bool CGlobalParam::*pBool;
  CString CGlobalParam::*pString;
};

extern const GlobalParamKey g_globalParamKeys[];
extern const size_t g_nGlobalParamKeys;

// Range limits of the maker-specific databases: read, never written.
struct GlobalParamRangeKey {
  const char* pszKey;
  double CGlobalParam::*pDouble;  // read as text and converted as atof, or
  DWORD CGlobalParam::*pDword;    // read as a whole number
  const char* pszDefault;
  int nDefault;
};

extern const GlobalParamRangeKey g_rangeKeysGeneral[];
extern const size_t g_nRangeKeysGeneral;
extern const GlobalParamRangeKey g_rangeKeysNewDataBase[];
extern const size_t g_nRangeKeysNewDataBase;

// The keys of NarbeCorvel.INI [General] in the order they are read.
#pragma once
#include <cstddef>
#include "plugin/core/CutTimeParam.h"

struct CutTimeParamKey {
  const char* pszKey;
  int CCutTimeParam::*pInt;        // read as a whole number, or
  double CCutTimeParam::*pDouble;  // read as text and converted
  int nDefault;
  const char* pszDefault;
};

extern const CutTimeParamKey g_cutTimeParamKeys[];
extern const size_t g_nCutTimeParamKeys;

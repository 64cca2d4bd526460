// Column layouts of the cut tables: heading (a string-set member, or a literal) and width.
#pragma once
#include "plugin/core/LangStrings.h"

struct CutTableColumn {
  CString CLangStrings::*heading;  // nullptr: the literal
  const char* literal;
  int width;
};
struct CutTableLayout {
  const CutTableColumn* columns;
  int count;
};
extern const CutTableLayout kLayoutStd13, kLayoutDorum16, kLayoutType2, kLayoutAlt13, kLayoutNewDatabase,
    kLayoutByConfig, kLayoutPowerCode, kLayoutDBKey;

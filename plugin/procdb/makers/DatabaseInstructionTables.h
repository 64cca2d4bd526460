// The tables behind the maker descriptions, one row per layout or per level value.
#pragma once
#include "plugin/core/LangStrings.h"

struct QytLayoutRow {
  int levelCount;
  int choices[12];
  const char* buttonFolder;  // below the data folder
  const char* databaseFile;
};
// Default, qzw, vank, hobrek, Dorum.
enum QytLayoutIndex { kLayoutDefault, kLayoutQzw, kLayoutVank, kLayoutHobrek, kLayoutDorum };
extern const QytLayoutRow kQytLayouts[5];

using LangText = CString CLangStrings::*;

// What each level byte reads as in one layout (empty lists: the layout has no such level).
struct QytCaptionLists {
  const double* wires;
  int wireCount;
  const LangText* fluids;
  int fluidCount;
  const LangText* materials;
  int materialCount;
  const char* const* thicknesses;
  int thicknessCount;
  int cutCount;  // byte value k < cutCount reads k + 1 cuts
};
extern const QytCaptionLists kCaptionsDefault, kCaptionsQzw, kCaptionsVank, kCaptionsHobrek;
// Roughness (byte 5) of every layout.
extern const LangText kRoughnessTexts[3];

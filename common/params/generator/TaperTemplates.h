// Templates of the taper cut-parameter dialogs (ids below), registered once on first use.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_TAPER_CN = 216,
  IDD_TAPER_EN = 248,
  IDD_TAPER_RU = 278,
  IDD_TAPER_SKIN2_CN = 315,
  IDD_TAPER_SKIN2_EN = 319,
  IDD_TAPER_SKIN2_RU = 361,
  IDD_TAPER_STRAIGHT = 329,
  IDD_TAPER_STRAIGHT_RU = 363,
  IDD_TAPER_MURSEL = 301,
  IDD_TAPER_HORVIK_CN = 265,
  IDD_TAPER_HORVIK_EN = 269,
};

void RegisterTaperTemplates();

// The template an opener passes: by the program's mode, the language and OEM skin, and for the
// countersink dialog its part (0 none, 1 straight, 2 taper).
UINT TaperTemplateFor(int mode, DWORD language, DWORD skin, int countersinkPart = 0, bool variableTaperEdit = false);

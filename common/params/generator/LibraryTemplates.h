// Templates of the parameter library dialogs (ids below), registered once on first use.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_PARAMLIB_CN = 334,
  IDD_PARAMLIB_EN = 262,
  IDD_PARAMLIB_RU = 280,
  IDD_PARAMLIB_3BIT = 302,
  IDD_PARAMLIB_KIMBEL_CN = 519,
  IDD_PARAMLIB_KIMBEL_EN = 618,
  IDD_PARAMLIB_KIMBEL_RU = 517,
  IDD_PARAMLIB_HF = 326,
  IDD_PARAMLIB_KTRV = 515,
  IDD_PARAMLIB_TORNAS = 333,
  IDD_PARAMLIB_PELLIX = 577,
  IDD_EDITSUB_DORUM_CN = 313,
  IDD_EDITSUB_DORUM_EN = 525,
};

void RegisterLibraryTemplates();

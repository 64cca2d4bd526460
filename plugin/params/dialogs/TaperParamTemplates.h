// Templates of the newer taper cutting-parameter dialog (two forms), its offset settings and its
// base-level dialog, registered once on first use.
#pragma once

enum : unsigned {
  IDD_OFFSET_SETTINGS = 102,
  IDD_TAPER_PARAM_NEW = 336,
  IDD_BASE_LEVEL_EDIT = 337,
  IDD_TAPER_PARAM_NEW_MID = 498,
};

void RegisterTaperParamTemplates();

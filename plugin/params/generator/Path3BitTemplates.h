// Templates of the 3-bit multi-cut dialogs of a path (ids below), registered once on first use.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_PATH3BIT_CN = 295,
  IDD_PATH3BIT_EN = 296,
  IDD_PATH3BIT_SKIN2_CN = 316,
  IDD_PATH3BIT_SKIN2_EN = 318,
  IDD_PATH3BIT_SKIN2_RU = 360,
  IDD_PATH3BIT_MURSEL = 299,
};

void RegisterPath3BitTemplates();

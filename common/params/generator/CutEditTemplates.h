// Templates of the one-cut editors (ids below), registered once on first use.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_3BITEDIT = 297,        // every language, ordinary machines
  IDD_3BITEDIT_SKIN2_CN = 314,
  IDD_3BITEDIT_SKIN2_EN = 317,
  IDD_3BITEDIT_SKIN2_RU = 364,
  IDD_EDITSUB_V82_CN = 312,
  IDD_EDITSUB_V82_EN = 309,
};

void RegisterCutEditTemplates();

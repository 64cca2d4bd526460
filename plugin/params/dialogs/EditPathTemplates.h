// Templates of the multi-pass parameter dialog (ids below), registered once on first use.
#pragma once
#include "platform/win/types.h"

enum : unsigned {
  IDD_EDITPATH_CN = 202,
  IDD_EDITPATH_EN = 244,
  IDD_EDITPATH_RU = 277,
};

void RegisterEditPathTemplates();

// Templates of the one-pass cutting-parameter dialogs (ids below), registered once on first use.
#pragma once

enum : unsigned {
  IDD_HSPARAM_CN = 204,
  IDD_HSPARAM_EN = 249,
  IDD_HSPARAM_RU = 223,
  IDD_HSPARAM_HOBREK_CN = 614,
  IDD_HSPARAM_HOBREK_EN = 615,
};

void RegisterHSParamTemplates();

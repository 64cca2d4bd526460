// The dialog templates of the skin-17 expert database: the editor (590) and its query (593).
#pragma once
#include "platform/win/types.h"

constexpr UINT IDD_DB_EDIT_VARSEN = 590;
constexpr UINT IDD_DB_QUERY_VARSEN = 593;

// The controls of one cut row, row k = index k (0..6).
struct VarsenRowIds {
  int rowSwitch, allowance, pulseWidth, interval, peakCurrent, servo, gapVoltage, tension, wireSpeed, tracking,
      speedLimit;
};
extern const VarsenRowIds kVarsenRows[7];
constexpr int kVarsenThicknessList = 1310;
constexpr int kVarsenMaterialList = 365;

void RegisterVarsenTemplates();

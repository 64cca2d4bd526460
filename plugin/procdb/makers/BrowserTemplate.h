// The process database browser's template (613) and the control ids its code walks: the level
// check boxes and the seven cut rows.
#pragma once
#include "platform/win/types.h"

constexpr unsigned IDD_DB_BROWSER = 613;
// The standard layouts' template: the cut table with pulse, group, power-tube, wire-speed and
// voltage columns, no level check boxes.
constexpr unsigned IDD_DB_BROWSER_NEW = 579;

// Check boxes of each level's choices, in choice order (0 ends a level's row).
extern const int kBrowserChoiceIds[4][8];

// One cut row's controls.
struct BrowserRowIds {
  int offset, group, pulseWidth, interval, current, wireSpeed, tracking, limitSpeed;
};
extern const BrowserRowIds kBrowserRows[7];

// One cut row's controls in template 579.
struct BrowserNewRowIds {
  int offset, pulseWidth, interval, groupWidth, groupInterval, powerTubes, wireSpeed, voltage, tracking, limitSpeed;
};
extern const BrowserNewRowIds kBrowserNewRows[7];

enum : int {
  IDC_DBB_EXPAND = 499,
  IDC_DBB_ADD = 244,
  IDC_DBB_UPDATE = 245,
  IDC_DBB_DELETE = 246,
  IDC_DBB_FACTORY_LIST = 1444,
  IDC_DBB_USER_LIST = 1442,
  IDC_DBB_TREE_USER = 346,
  IDC_DBB_TREE_FACTORY = 344,
};

// Registers both browser templates.
void RegisterBrowserTemplate();

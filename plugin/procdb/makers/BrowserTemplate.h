// The process database browser's template (613) and the control ids its code walks: the level
// check boxes and the seven cut rows.
#pragma once
#include "platform/win/types.h"

constexpr unsigned IDD_DB_BROWSER = 613;

// Check boxes of each level's choices, in choice order (0 ends a level's row).
extern const int kBrowserChoiceIds[4][8];

// One cut row's controls.
struct BrowserRowIds {
  int offset, group, pulseWidth, interval, current, wireSpeed, tracking, limitSpeed;
};
extern const BrowserRowIds kBrowserRows[7];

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

void RegisterBrowserTemplate();

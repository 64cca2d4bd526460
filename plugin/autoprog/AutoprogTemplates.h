// Dialog templates of the special-task dialogs: the dental file (513), the lathe (617), the
// spiral key (578) and the rotary task loop (304); one version, Chinese texts, for every language.
#pragma once
#include "platform/mfc/mfc.h"

enum : UINT {
  IDD_CREATE_DENTAL_FILE_TSK = 513,
  IDD_CREATE_LATHE_TSK = 617,
  IDD_CREATE_SPIRAL_KEY_TSK = 578,
  IDD_SELVAR_ROTATE_CUT = 304,
};

// The target buttons and the note the three task dialogs share.
enum : int {
  IDC_TSK_CARD1 = 200,
  IDC_TSK_VIRTUAL = 210,
  IDC_TSK_SAVE = 287,
  IDC_TSK_NOTE = 298,
  IDC_TSK_W_TRAVEL = 302,
  IDC_TSK_CUT_TABLE = 213,
};

// Registers the four templates once.
void RegisterAutoprogTemplates();

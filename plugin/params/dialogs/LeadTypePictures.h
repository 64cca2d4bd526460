// The eight lead directions as the dialogs show them: the radio button of each code (in the
// order of the radio group) and its picture control with the bitmap it holds, index = code.
#pragma once
#include "platform/mfc/ui/ui.h"

struct LeadTypeControl {
  int radio;
  int picture;
  UINT bitmap;
};
extern const LeadTypeControl kLeadTypeControls[8];

// Hides every direction picture of the dialog and shows the one of the code (none outside 0..7).
void ShowLeadTypePicture(CWnd* dialog, int code);

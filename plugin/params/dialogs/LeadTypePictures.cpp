#include "plugin/params/dialogs/LeadTypePictures.h"

// Codes 0..7: right, upper right, up, upper left, left, lower left, down, lower right.
const LeadTypeControl kLeadTypeControls[8] = {
    {161, 262, 161}, {162, 263, 162}, {358, 264, 163}, {357, 265, 164},
    {158, 266, 165}, {359, 267, 166}, {362, 268, 168}, {363, 269, 169},
};

void ShowLeadTypePicture(CWnd* dialog, int code) {
  for (int k = 0; k < 8; ++k)
    if (CWnd* w = dialog->GetDlgItem(kLeadTypeControls[k].picture)) w->ShowWindow(k == code ? SW_SHOW : SW_HIDE);
}

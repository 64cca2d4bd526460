// The sketch of the multi-pass compensation the multi-pass dialog shows in its "多次加工补偿示意图"
// group (picture control 381): bitmaps 215, 217 and 218 of the Chinese, English and Russian
// templates, drawn from steps.
#pragma once
#include "platform/mfc/ui/ui.h"

// Puts the sketch of the dialog's template into its picture control.
void ShowCompensationSketch(CWnd* dialog, UINT templateId);

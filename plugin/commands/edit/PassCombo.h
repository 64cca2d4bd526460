// The pass list of the node dialogs: "第 1 刀加工参数" up to the pass count, one entry selected.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

void FillPassCombo(CComboBox& combo, int count, int selected);

/*
 * Refills the list so that entry index i stands for pass i + 1; even a count of 0 leaves one
 * entry.
 */
#include "plugin/commands/edit/PassCombo.h"

void FillPassCombo(CComboBox& combo, int count, int selected) {
  combo.ResetContent();
  combo.AddString("第 1 刀加工参数");
  for (int i = 2; i <= count; ++i) {
    CString entry;
    entry.Format("第 %d 刀加工参数", i);
    combo.AddString(entry);
  }
  // The index counts from 0; -1 leaves nothing selected.
  combo.SetCurSel(selected);
}

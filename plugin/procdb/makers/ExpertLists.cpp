/*
 * Fills the expert combo boxes and converts between list positions, stored codes and texts. For
 * the pulse width a code is the position plus the base of a group, for the interval the position
 * plus a start given by the thickness class; for the other lists the two are equal. Filling,
 * reading and selecting one combo must therefore use the same class and cut, or a position turns
 * into the wrong code. The helpers at the top hold the range rules, so that all three directions
 * agree, and no state is kept between calls.
 */
#include "plugin/procdb/makers/ExpertLists.h"

#include "plugin/procdb/makers/ExpertListTables.h"

namespace {
// The first entry added, every further one inserted at its own index (so a sorted list keeps
// the order too).
void Append(CComboBox& combo, const ExpertTextList& list, int count) {
  // The count may cut a list short, as the peak current does, but never runs past its end.
  for (int i = 0; i < count && i < list.count; ++i) {
    if (i == 0) combo.AddString(list.texts[i]);
    else combo.InsertString(i, list.texts[i]);
  }
}
void Append(CComboBox& combo, const ExpertTextList& list) { Append(combo, list, list.count); }

// In an empty combo index 0 does not exist either, so nothing is selected.
void Select(CComboBox& combo, int index) { combo.SetCurSel(index >= 0 && index < combo.GetCount() ? index : 0); }

bool KnownClass(int thicknessClass) { return thicknessClass >= 0 && thicknessClass <= 9; }

// Base code of the pulse-width group of a class and cut; -1 when there is none.
int PulseWidthBase(int thicknessClass, int cutIndex) {
  // Base 0 is a valid group, so callers test for >= 0 rather than for nonzero.
  if (!KnownClass(thicknessClass) || cutIndex < 0 || cutIndex > 6) return -1;
  // Class 7 at cut index 2 uses the second row, finds group 2 and returns 16.
  return kPulseWidthGroupOfCut[thicknessClass <= 4 ? 0 : 1][cutIndex] * 8;
}

// Class 0 gets 4 entries, class 1 gets 9 and classes 2 to 9 get 12. A class of 10 or more still
// gets 4, whereas its pulse-width and interval lists stay empty.
int PeakCurrentCount(int thicknessClass) {
  if (thicknessClass == 0 || thicknessClass >= 10) return 4;
  return thicknessClass == 1 ? 9 : 12;
}

void TextOf(CString& text, const ExpertTextList& list, int code) {
  if (code >= 0 && code < list.count) text = list.texts[code];
}
const char* EntryOr0(const ExpertTextList& list, int code) {
  return list.texts[code >= 0 && code < list.count ? code : 0];
}
}  // namespace

// The fixed fillers do not empty the combo, and entries after the first go to absolute positions,
// so the combo should be empty beforehand.
void FillCombo_ThicknessClass(CComboBox& combo) { Append(combo, kComboThicknessClass); }
void FillCombo_Servo(CComboBox& combo) { Append(combo, kComboServo); }
void FillCombo_GapVoltage(CComboBox& combo) { Append(combo, kComboGapVoltage); }
void FillCombo_WireTension(CComboBox& combo) { Append(combo, kComboWireTension); }
void FillCombo_Material(CComboBox& combo) { Append(combo, kComboMaterial); }
void FillCombo_WireSpeed(CComboBox& combo) { Append(combo, kComboWireSpeed); }

void FillCombo_PulseWidth(CComboBox& combo, int thicknessClass, int cutIndex) {
  combo.ResetContent();
  const int base = PulseWidthBase(thicknessClass, cutIndex);
  if (base >= 0) Append(combo, kComboPulseWidthGroups[base / 8]);
}

void FillCombo_Interval(CComboBox& combo, int thicknessClass) {
  combo.ResetContent();
  if (!KnownClass(thicknessClass)) return;
  const int start = kIntervalStart[thicknessClass];
  // A view into the full list from the start onwards, without a copy. Class 9 starts at 6 and gets
  // the ten entries from "5" to "9".
  const ExpertTextList tail = {kComboInterval.texts + start, kComboInterval.count - start};
  Append(combo, tail);
}

void FillCombo_PeakCurrent(CComboBox& combo, int thicknessClass) {
  combo.ResetContent();
  Append(combo, kComboPeakCurrent, PeakCurrentCount(thicknessClass));
}

void GetCombo_PulseWidth(int& code, const CComboBox& combo, int thicknessClass, int cutIndex) {
  const int base = PulseWidthBase(thicknessClass, cutIndex);
  const int sel = combo.GetCurSel();
  // Class 0 at cut index 0 has base 24, so selection 3, "30", becomes code 27.
  if (base >= 0 && sel >= 0) code = sel + base;
}

void GetCombo_Interval(int& code, const CComboBox& combo, int thicknessClass) {
  const int sel = combo.GetCurSel();
  if (KnownClass(thicknessClass) && sel >= 0) code = sel + kIntervalStart[thicknessClass];
}

void GetCombo_Selection(int& code, const CComboBox& combo) {
  const int sel = combo.GetCurSel();
  if (sel >= 0) code = sel;
}

void SetCombo_ThicknessClass(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_PulseWidth(CComboBox& combo, int code, int thicknessClass, int cutIndex) {
  const int base = PulseWidthBase(thicknessClass, cutIndex);
  // A code from another group falls outside and selects the first entry: code 5 with base 16 gives
  // -11.
  if (base >= 0) Select(combo, code - base);
}
void SetCombo_Interval(CComboBox& combo, int code, int thicknessClass) {
  // For class 9, code 8 becomes position 2, "5.5".
  if (KnownClass(thicknessClass)) Select(combo, code - kIntervalStart[thicknessClass]);
}
// The combo may hold only 4 or 9 entries, so code 10 then falls back to the first.
void SetCombo_PeakCurrent(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_Servo(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_GapVoltage(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_WireTension(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_Material(CComboBox& combo, int code) { Select(combo, code); }
void SetCombo_WireSpeed(CComboBox& combo, int code) { Select(combo, code); }

void GetText_ThicknessClass(CString& text, int code) { text = EntryOr0(kTextThicknessClass, code); }
void GetText_PulseWidth(CString& text, int code) { TextOf(text, kTextPulseWidth, code); }
void GetText_Interval(CString& text, int code) { TextOf(text, kTextInterval, code); }
void GetText_PeakCurrent(CString& text, int code) { TextOf(text, kTextPeakCurrent, code); }
void GetText_Servo(CString& text, int code) { TextOf(text, kTextServo, code); }
void GetText_GapVoltage(CString& text, int code) { TextOf(text, kTextGapVoltage, code); }
void GetText_WireTension(CString& text, int code) { TextOf(text, kTextWireTension, code); }
void GetText_Material(CString& text, int code) { text = EntryOr0(kTextMaterial, code); }
void GetText_WireSpeed(CString& text, int code) { TextOf(text, kTextWireSpeed, code); }

void Format_ProcessLabel(CString& text, int cuts, int material, int thicknessClass, int processNo) {
  // The masks keep the low byte, so a material of -1 becomes 255 and takes the first tag. Three
  // cuts, material 1, class 4 and number 12 give "3Co-80-12".
  text.Format("%d%s-%s-%d", cuts & 0xFF, EntryOr0(kLabelMaterialTags, material & 0xFF),
              EntryOr0(kLabelThicknessBounds, thicknessClass & 0xFF), processNo);
}

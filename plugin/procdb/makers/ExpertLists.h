// The value lists of the one-maker (OEM skin 17) database: the combo-box fillers, the converters
// between a combo selection and the code kept in the generator words (HFWord.h), the code texts
// and the process label. The pulse-width and interval lists depend on the thickness class (and
// the cut index, 0..6); for a class outside 0..9 they stay empty and codes stay as they are.
#pragma once
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"

// Fixed lists: appended to what the combo holds.
void FillCombo_ThicknessClass(CComboBox& combo);
void FillCombo_Servo(CComboBox& combo);
void FillCombo_GapVoltage(CComboBox& combo);
void FillCombo_WireTension(CComboBox& combo);
void FillCombo_Material(CComboBox& combo);
void FillCombo_WireSpeed(CComboBox& combo);
// Lists that depend on another value: the combo is emptied first.
void FillCombo_PulseWidth(CComboBox& combo, int thicknessClass, int cutIndex);
void FillCombo_Interval(CComboBox& combo, int thicknessClass);
void FillCombo_PeakCurrent(CComboBox& combo, int thicknessClass);

// Selection to code; without a selection the code stays as it is.
void GetCombo_PulseWidth(int& code, const CComboBox& combo, int thicknessClass, int cutIndex);
void GetCombo_Interval(int& code, const CComboBox& combo, int thicknessClass);
void GetCombo_Selection(int& code, const CComboBox& combo);

// Code to selection; a code without an entry selects the first entry.
void SetCombo_ThicknessClass(CComboBox& combo, int code);
void SetCombo_PulseWidth(CComboBox& combo, int code, int thicknessClass, int cutIndex);
void SetCombo_Interval(CComboBox& combo, int code, int thicknessClass);
void SetCombo_PeakCurrent(CComboBox& combo, int code);
void SetCombo_Servo(CComboBox& combo, int code);
void SetCombo_GapVoltage(CComboBox& combo, int code);
void SetCombo_WireTension(CComboBox& combo, int code);
void SetCombo_Material(CComboBox& combo, int code);
void SetCombo_WireSpeed(CComboBox& combo, int code);

// Code to text. A code outside the list leaves the text as it is, except the thickness class and
// the material, which give their first entry.
void GetText_ThicknessClass(CString& text, int code);
void GetText_PulseWidth(CString& text, int code);
void GetText_Interval(CString& text, int code);
void GetText_PeakCurrent(CString& text, int code);
void GetText_Servo(CString& text, int code);
void GetText_GapVoltage(CString& text, int code);
void GetText_WireTension(CString& text, int code);
void GetText_Material(CString& text, int code);
void GetText_WireSpeed(CString& text, int code);

// "%d%s-%s-%d": cuts (low byte), material tag, lower bound of the thickness class, process number.
void Format_ProcessLabel(CString& text, int cuts, int material, int thicknessClass, int processNo);

// The power-code word: one cut's generator settings packed into eight 4-bit fields, field 0 in
// the lowest bits. It travels in the m_dwBM0 word of the cut record.
#pragma once
#include "platform/mfc/mfc.h"

enum PowerCodeField : int {
  kPowerCodePon = 0,      // pulse width
  kPowerCodePoff = 1,     // pulse interval as a ratio to the width
  kPowerCodeIP = 2,       // current
  kPowerCodeHeight = 3,   // workpiece thickness band
  kPowerCodeVF1 = 4,      // fine feed-frequency setting
  kPowerCodeTension = 5,  // wire tension
  kPowerCodeVF2 = 6,      // coarse feed-frequency setting
  kPowerCodeMA = 7,       // material adjustment
};

// The field's value, 0 to 15.
DWORD PowerCode_GetField(DWORD code, PowerCodeField field);
// Replaces the field with the low 4 bits of value; every other bit stays.
void PowerCode_SetField(DWORD value, DWORD* pCode, PowerCodeField field);
// The display text of the field's value ("?" for a value without a text).
CString PowerCode_FieldText(DWORD code, PowerCodeField field);

inline CString PowerCode_PonText(DWORD code) { return PowerCode_FieldText(code, kPowerCodePon); }
inline CString PowerCode_PoffText(DWORD code) { return PowerCode_FieldText(code, kPowerCodePoff); }
inline CString PowerCode_IPText(DWORD code) { return PowerCode_FieldText(code, kPowerCodeIP); }
inline CString PowerCode_HeightText(DWORD code) { return PowerCode_FieldText(code, kPowerCodeHeight); }
inline CString PowerCode_VF1Text(DWORD code) { return PowerCode_FieldText(code, kPowerCodeVF1); }
inline CString PowerCode_TensionText(DWORD code) { return PowerCode_FieldText(code, kPowerCodeTension); }
inline CString PowerCode_VF2Text(DWORD code) { return PowerCode_FieldText(code, kPowerCodeVF2); }
inline CString PowerCode_MAText(DWORD code) { return PowerCode_FieldText(code, kPowerCodeMA); }

inline void PowerCode_SetPon(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodePon); }
inline void PowerCode_SetPoff(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodePoff); }
inline void PowerCode_SetIP(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeIP); }
inline void PowerCode_SetHeight(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeHeight); }
inline void PowerCode_SetVF1(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeVF1); }
inline void PowerCode_SetTension(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeTension); }
inline void PowerCode_SetVF2(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeVF2); }
inline void PowerCode_SetMA(DWORD v, DWORD* p) { PowerCode_SetField(v, p, kPowerCodeMA); }

inline DWORD PowerCode_GetPon(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodePon); }
inline DWORD PowerCode_GetPoff(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodePoff); }
inline DWORD PowerCode_GetIP(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeIP); }
inline DWORD PowerCode_GetHeight(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeHeight); }
inline DWORD PowerCode_GetVF1(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeVF1); }
inline DWORD PowerCode_GetTension(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeTension); }
inline DWORD PowerCode_GetVF2(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeVF2); }
inline DWORD PowerCode_GetMA(const DWORD* p) { return PowerCode_GetField(*p, kPowerCodeMA); }

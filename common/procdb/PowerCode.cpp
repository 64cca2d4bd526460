/*
 * Reads and replaces 4-bit fields of one word by shifting four bits per field number, and uses a
 * field's value as the row of the text table.
 */
#include "common/procdb/PowerCode.h"

#include "common/procdb/PowerCodeTexts.h"

DWORD PowerCode_GetField(DWORD code, PowerCodeField field) {
  return (code >> (4 * field)) & 0xFu;
}

void PowerCode_SetField(DWORD value, DWORD* pCode, PowerCodeField field) {
  // Field 2 with value 5 clears bits 8-11, then adds 0x500.
  const DWORD shift = 4u * static_cast<DWORD>(field);
  *pCode = (*pCode & ~(0xFu << shift)) | ((value & 0xFu) << shift);
}

CString PowerCode_FieldText(DWORD code, PowerCodeField field) {
  // The columns must stay in PowerCodeField order, because the field number is the index.
  static const char* PowerCodeTextRow::*const kColumns[8] = {
      &PowerCodeTextRow::pon,     &PowerCodeTextRow::poff, &PowerCodeTextRow::ip,  &PowerCodeTextRow::height,
      &PowerCodeTextRow::vf1,     &PowerCodeTextRow::tension, &PowerCodeTextRow::vf2, &PowerCodeTextRow::ma};
  const char* text = kPowerCodeTexts[PowerCode_GetField(code, field)].*kColumns[field];
  return CString(text != nullptr ? text : "?");
}

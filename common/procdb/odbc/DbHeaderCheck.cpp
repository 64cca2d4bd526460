/*
 * Runs the four header checks as one else-if chain, so the first bad number picks the message.
 */
#include "common/procdb/odbc/DbHeaderCheck.h"

#include "platform/mfc/ui/ui.h"

// The bounds themselves pass; process number 0 minus 1 wraps to 4294967295 and fails, while 3000
// gives 2999.
BOOL CheckDbHeader(const CTextProvider& texts, double doWireDiameter, double doHeight, int nGYNo, double doWireComp) {
  SharedText failed;
  if (doWireDiameter < 0.05 || doWireDiameter > 0.5) failed = SharedText::DbRangeWireDiameter;
  else if (doHeight < 0.1 || doHeight > 2000) failed = SharedText::DbRangeThickness;
  else if (static_cast<UINT>(nGYNo) - 1u >= 3000u) failed = SharedText::DbRangeProcessNo;  // negatives fail too
  else if (doWireComp < 0.05 || doWireComp > 0.15) failed = SharedText::DbRangeWireComp;
  else return TRUE;
  AfxMessageBox(texts.Text(failed), MB_OK);
  return FALSE;
}

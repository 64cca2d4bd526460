/*
 * Throws ODBC errors as heap objects by pointer and copies their text, cut to fit, into a caller's
 * buffer.
 */
#include "platform/mfc/odbc/DBException.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDBException, CException)

CDBException::CDBException(short nRetCode) : m_nRetCode(nRetCode) {}

BOOL CDBException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  std::strncpy(lpszError, (LPCTSTR)m_strError, nMaxError - 1);
  // strncpy leaves a text that fills the buffer unterminated.
  lpszError[nMaxError - 1] = '\0';
  return TRUE;
}

void AfxThrowDBException(short nRetCode, LPCTSTR lpszError) {
  auto* e = new CDBException(nRetCode);
  e->m_strError = lpszError;
  e->m_strError += "\n";
  throw e;
}

// CDBException: what the ODBC classes throw (as a heap pointer, caught as CDBException*).
#pragma once
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/CString.h"

class CDBException : public CException {
  DECLARE_DYNAMIC(CDBException)
 public:
  explicit CDBException(short nRetCode = -1);
  BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

  short m_nRetCode;
  CString m_strError;     // the description, ending with a line break as the class library's does
  CString m_strStateNativeOrigin;
};

// Throws a CDBException carrying this description.
[[noreturn]] void AfxThrowDBException(short nRetCode, LPCTSTR lpszError);

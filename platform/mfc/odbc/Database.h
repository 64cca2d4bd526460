// CDatabase: one ODBC connection. A connection text for the Access driver opens the SQLite file
// its DBQ names (the Windows path mapped as every file call maps it); any other text goes to the
// driver manager as it stands. Failures throw CDBException.
#pragma once
#include "platform/mfc/CString.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/odbc/DBException.h"
#include "platform/mfc/odbc/OdbcCalls.h"

class CDatabase : public CObject {
  DECLARE_DYNAMIC(CDatabase)
 public:
  enum DbOpenOptions {
    openExclusive = 0x0001,
    openReadOnly = 0x0002,
    useCursorLib = 0x0004,
    noOdbcDialog = 0x0008,
    forceOdbcDialog = 0x0010,
  };
  CDatabase();
  ~CDatabase() override;
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Opens from a connection text ("ODBC;" prefix optional); FALSE only when the driver manager
  // declines without an error text, otherwise an error throws.
  BOOL OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions = 0);
  BOOL Open(LPCTSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
            LPCTSTR lpszConnect = "ODBC;", BOOL bUseCursorLib = TRUE);
  void Close();
  BOOL IsOpen() const { return m_conn.dbc != nullptr; }
  const CString& GetConnect() const { return m_strConnect; }
  // Runs a statement that returns no rows.
  void ExecuteSQL(LPCTSTR lpszSQL);
  BOOL CanTransact() const { return TRUE; }
  BOOL BeginTrans();
  BOOL CommitTrans();
  BOOL Rollback();

  // The connection text the driver manager gets for a given one (Access texts mapped to the
  // SQLite driver on the same file; the mapped file path in *pFile when there is one).
  static CString MapConnectString(LPCTSTR lpszConnect, CString* pFile = nullptr);
  const kes::odbc::Connection& GetConnection() const { return m_conn; }

 private:
  kes::odbc::Connection m_conn;
  CString m_strConnect;
};

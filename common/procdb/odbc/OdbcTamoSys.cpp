/*
 * Reads the password column of [TamoSys]. When the recordset opens its own connection,
 * GetDefaultConnect chooses the database file from the INI setting.
 */
#include "common/procdb/odbc/OdbcTamoSys.h"

#include "common/procdb/odbc/OdbcGYFact.h"
#include "platform/win/win32.h"

IMPLEMENT_DYNAMIC(COdbcTamoSys, CRecordset)

COdbcTamoSys::COdbcTamoSys(CDatabase* pDatabase, const CString& strDataFolder)
    : CRecordset(pDatabase), m_strDataFolder(strDataFolder) {
  m_nFields = 1;
  m_nDefaultType = dynaset;
}

CString COdbcTamoSys::GetDefaultConnect() {
  const CString quorlan = m_strDataFolder + "\\Quorlan.INI";
  // A missing file or key gives the default 0, and so brennic.mdb.
  const BOOL bMursel = GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan) != 0;
  return ProcDbConnect(m_strDataFolder, bMursel ? "brennic_mv.mdb" : "brennic.mdb");
}

// Given a bare table name, MFC builds the SELECT from the columns in DoFieldExchange.
CString COdbcTamoSys::GetDefaultSQL() { return "[TamoSys]"; }

void COdbcTamoSys::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, "[Password]", m_strPassword, 255, SQL_VARCHAR, 0);
}

// COdbcTamoSys: the system table [TamoSys] with the factory password, in brennic_mv.mdb when
// Quorlan.INI [General] IsMurselHf is set, else in brennic.mdb (both in the data folder).
#pragma once
#include "platform/mfc/odbc/afxdb.h"

class COdbcTamoSys : public CRecordset {
  DECLARE_DYNAMIC(COdbcTamoSys)
 public:
  COdbcTamoSys(CDatabase* pDatabase, const CString& strDataFolder);
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_strPassword;  // [Password]

 private:
  CString m_strDataFolder;
};

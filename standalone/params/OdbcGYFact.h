// Horvik's recordset over brennic.mdb: the factory and user tables through their first 86
// columns (the header and the eleven columns of each cut; it knows no generator word columns).
// A failed open shows the driver's text alone, as the program reports a database error that
// reaches it; the recordset then stays closed and reads as empty.
#pragma once
#include "common/procdb/odbc/OdbcGYFact.h"

namespace horvik {

class COdbcGYFact : public ::COdbcGYFact {
 public:
  // The data folder is the program's: the folder that holds Quorlan.INI.
  COdbcGYFact(CDatabase* pDatabase, const CString& strDataFolder);
  void DoFieldExchange(CFieldExchange* pFX) override;
};

}  // namespace horvik

// COdbcGYDB: a process database connection of its own class; it adds nothing to the class
// library's database but its constructor and destructor.
#pragma once
#include "platform/mfc/odbc/afxdb.h"

class COdbcGYDB : public CDatabase {
 public:
  COdbcGYDB();
  ~COdbcGYDB() override;
};

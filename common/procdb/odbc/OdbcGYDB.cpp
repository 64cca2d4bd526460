/*
 * Supplies the empty constructor and destructor; connecting is left to CDatabase.
 */
#include "common/procdb/odbc/OdbcGYDB.h"

COdbcGYDB::COdbcGYDB() {}

COdbcGYDB::~COdbcGYDB() {}

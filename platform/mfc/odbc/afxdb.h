// The ODBC classes in one include.
#pragma once
#include "platform/mfc/odbc/DBException.h"
#include "platform/mfc/odbc/Database.h"
#include "platform/mfc/odbc/Recordset.h"

/*
 * Limits the shared recordset to its first 86 columns and empties its two message suffixes.
 */
#include "standalone/params/OdbcGYFact.h"

namespace horvik {

COdbcGYFact::COdbcGYFact(CDatabase* pDatabase, const CString& strDataFolder)
    : ::COdbcGYFact(pDatabase, strDataFolder) {
  // 9 header columns and 7 cuts of 11 make 86; MFC needs this to equal the number of columns that
  // DoFieldExchange binds.
  m_nFields = 86;
  m_pszLineSuffix = "";
  m_pszAllSuffix = "";
}

void COdbcGYFact::DoFieldExchange(CFieldExchange* pFX) { ExchangeCutColumns(pFX); }

}  // namespace horvik

// The expert database query's settings on any VoskArx.INI: whatever it holds, the values loaded,
// saved and loaded again stay as they were (the bounds read back to the same double, however long
// their text).
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/core/LangStrings.h"
#include "plugin/procdb/makers/DlgDataBaseQuery_Varsen.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

namespace {
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The settings file lives in the data folder's Plugin folder.
  const std::string folder = kes::fuzz::WriteInputFileIn("varsen_query", "unused", data, 0);
  ::mkdir((folder + "/Plugin").c_str(), 0700);
  kes::fuzz::WriteInputFileIn("varsen_query", "Plugin/VoskArx.INI", data, size);
  g_pLangStrings->m_strDataPath = folder.c_str();
  CDlgDataBaseQuery_Varsen first(IDD_DB_QUERY_VARSEN);
  first.Load_QuerySettings();
  first.Save_QuerySettings();
  CDlgDataBaseQuery_Varsen second(IDD_DB_QUERY_VARSEN);
  second.Load_QuerySettings();
  const double CDlgDataBaseQuery_Varsen::*bounds[] = {
      &CDlgDataBaseQuery_Varsen::m_doHeightMin,     &CDlgDataBaseQuery_Varsen::m_doHeightMax,
      &CDlgDataBaseQuery_Varsen::m_doEfficiencyMin, &CDlgDataBaseQuery_Varsen::m_doEfficiencyMax,
      &CDlgDataBaseQuery_Varsen::m_doRoughnessMin,  &CDlgDataBaseQuery_Varsen::m_doRoughnessMax};
  for (const auto b : bounds)
    if (!Same(first.*b, second.*b)) __builtin_trap();
  if (first.m_dwM != second.m_dwM) __builtin_trap();
  return 0;
}

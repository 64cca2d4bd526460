/*
 * Brings up what the module needs at load time and undoes its class registration at unload.
 * InitApplication loads strings and settings before the menus, since m_bNewVersion decides on the
 * second menu, and registers the entity classes last; only that step can make it fail. The
 * descriptors kept in g_registered link the rest: they tell the module's own classes from foreign
 * ones, let the drawing be searched for their entities, and say what to remove.
 */
#include "plugin/shell/StartUp.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/menus/MenuFile.h"
#include "plugin/path/AcDbDrag.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/path/AcDbTiaoBu.h"

namespace {
struct EntityClassRow {
  LPCTSTR name;
  void (*rxInit)();
};

// Registration order of the custom entity classes.
const EntityClassRow kEntityClasses[] = {
    {_T("CAcDbPath"), &CAcDbPath::rxInit},
    {_T("CAcDbPath4AxisEx"), &CAcDbPath4AxisEx::rxInit},
    {_T("CAcDbPath4AxisNew"), &CAcDbPath4AxisNew::rxInit},
    {_T("CAcDbTiaoBu"), &CAcDbTiaoBu::rxInit},
    {_T("CAcDbPlanLine"), &CAcDbPlanLine::rxInit},
    {_T("CAcDbDrag"), &CAcDbDrag::rxInit},
    {_T("CAcDbDuiDao"), &CAcDbDuiDao::rxInit},
};
constexpr size_t kEntityClassCount = sizeof kEntityClasses / sizeof kEntityClasses[0];

// The descriptors this module registered, by row.
AcRxClass* g_registered[kEntityClassCount] = {};

AcRxClass* RegisteredUnder(LPCTSTR name) {
  AcRxDictionary* dict = acrxClassDictionary;
  return dict == nullptr ? nullptr : static_cast<AcRxClass*>(dict->at(name));
}

// A name held by a descriptor that this module did not register.
LPCTSTR FindClassClash() {
  for (size_t i = 0; i < kEntityClassCount; ++i) {
    AcRxClass* known = RegisteredUnder(kEntityClasses[i].name);
    // A descriptor recorded by this module is no clash. All names are checked before the first
    // registration, so a clash found here leaves the dictionary untouched.
    if (known != nullptr && known != g_registered[i]) return kEntityClasses[i].name;
  }
  return nullptr;
}

void ReportClassClash(LPCTSTR name) {
  acutPrintf(_T("\nClass mismatch: %s. Kestrova is not loaded."), name);
}

bool RegisterEntityClasses() {
  if (LPCTSTR clash = FindClassClash()) {
    ReportClassClash(clash);
    return false;
  }
  for (size_t i = 0; i < kEntityClassCount; ++i) {
    // rxInit returns nothing, so failure shows as a changed abort count or a name missing from the
    // dictionary. The rows registered before it are then rolled back.
    const int aborts = acrxAbortCount();
    kEntityClasses[i].rxInit();
    AcRxClass* cls = RegisteredUnder(kEntityClasses[i].name);
    if (acrxAbortCount() != aborts || cls == nullptr) {
      ReportClassClash(kEntityClasses[i].name);
      UnregisterEntityClasses();
      return false;
    }
    g_registered[i] = cls;
  }
  return true;
}

bool HoldsModuleEntity(const std::vector<AcDbObjectId>& ids) {
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    // The last argument opens erased entities too.
    if (acdbOpenObject(ent, id, AcDb::kForRead, true) != Acad::eOk || ent == nullptr) continue;
    AcRxClass* cls = ent->isA();
    ent->close();
    // Entities of derived classes count as well; empty slots are skipped.
    for (AcRxClass* mine : g_registered)
      if (mine != nullptr && cls != nullptr && cls->isDerivedFrom(mine)) return true;
  }
  return false;
}
}  // namespace

bool InitApplication() {
  g_pLangStrings->Load();
  g_pGlobalParam->Load();
  InstallMenu_Brennic();
  if (g_pGlobalParam->m_bNewVersion) InstallMenu_BrennicNew();
  return RegisterEntityClasses();
}

const char* ModuleBuildTime() {
  static char text[32] = {};
  if (text[0] != '\0') return text;
  static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  char month[4] = {};
  int day = 1, year = 1970;
  std::sscanf(__DATE__, "%3s %d %d", month, &day, &year);
  const char* found = std::strstr(kMonths, month);
  std::tm tm{};
  tm.tm_year = year - 1900;
  // The offset divided by three gives the month: "Dec" starts at 33, so tm_mon is 11.
  tm.tm_mon = found ? static_cast<int>(found - kMonths) / 3 : 0;
  tm.tm_mday = day;
  // mktime is called only to fill in the weekday; noon keeps an hour's clock shift from changing
  // the day.
  tm.tm_hour = 12;
  std::mktime(&tm);
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::snprintf(text, sizeof text, "%s %s %2d %s %d", kDays[tm.tm_wday % 7], month, day, __TIME__, year);
  return text;
}

void PrintBanner() {
  const CString strRule(_T('-'), 65);
  acutPrintf(_T("\n "));
  acutPrintf(_T("\n%s"), (LPCTSTR)strRule);
  CString strVersion = _T("\n---           ");
  strVersion += g_pLangStrings->m_strVersion;
  strVersion += _T("for AutoCAD 2004/2005/2006-");
  acutPrintf(_T("%s"), (LPCTSTR)strVersion);
  acutPrintf(_T("\n---           Date:   %s              -----"), ModuleBuildTime());
  acutPrintf(_T("\n---           Path:   %s"), (LPCTSTR)g_pLangStrings->m_strArxPath);
  acutPrintf(_T("\n%s\n"), (LPCTSTR)strRule);
}

bool DrawingHoldsModuleEntities() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcDbBlockTable* table = nullptr;
  if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr) return false;
  std::vector<AcDbObjectId> blocks = table->kesRecords();
  table->close();
  // Model space, layouts and block definitions are all block table records, so an entity in a
  // block that was never inserted also counts.
  for (const AcDbObjectId& blockId : blocks) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead, false) != Acad::eOk || block == nullptr) continue;
    std::vector<AcDbObjectId> ids = block->kesEntities();
    block->close();
    if (HoldsModuleEntity(ids)) return true;
  }
  return false;
}

void UnregisterEntityClasses() {
  for (size_t i = 0; i < kEntityClassCount; ++i) {
    // Deletes a descriptor only while the dictionary still holds it under its name. The slot is
    // cleared either way, so a second call does nothing.
    if (g_registered[i] != nullptr && RegisteredUnder(kEntityClasses[i].name) == g_registered[i])
      deleteAcRxClass(g_registered[i]);
    g_registered[i] = nullptr;
  }
}

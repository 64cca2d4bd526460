// Path selection of the legacy taper builder (its run does not call it): path entities picked
// one at a time, kept open and highlighted in a list, and the list written to the debugger.
#include <cstdio>

#include "platform/cad/cad.h"
#include "platform/win/debug.h"
#include "plugin/core/LangStrings.h"
#include "plugin/legacy/CmdKVLegacyTaper.h"
#include "plugin/path/AcDbPath.h"

// Accepts exactly the path class, which is what makes the static_cast below valid. The path comes
// back open for reading and the caller must close it.
CAcDbPath* CCmdKVLegacyTaper::OpenPath(AcDbObjectId id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  if (ent->isA() != CAcDbPath::desc()) {
    ent->close();
    return nullptr;
  }
  return static_cast<CAcDbPath*>(ent);
}

// Each path added stays open and highlighted until Release_PathList. Entries without a readable
// id, or that OpenPath rejects, are skipped and the rest still go in.
void CCmdKVLegacyTaper::Add_SelectedPaths(const ads_name ss, CPathPtrList& paths) {
  Adesk::Int32 len = 0;
  acedSSLength(ss, &len);
  for (Adesk::Int32 i = 0; i < len; ++i) {
    ads_name name = {0, 0};
    AcDbObjectId id;
    if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
    // A path picked before is open already; it is not taken twice.
    bool known = false;
    for (POSITION pos = paths.GetHeadPosition(); pos && !known;) known = paths.GetNext(pos)->objectId() == id;
    if (known) continue;
    CAcDbPath* path = OpenPath(id);
    if (path == nullptr) continue;
    path->highlight();
    paths.AddTail(path);
  }
}

// The highlight is taken off before close(), after which the pointer must not be used. The paths
// belong to the drawing, so they are closed and not deleted; the list ends up empty.
void CCmdKVLegacyTaper::Release_PathList(CPathPtrList& paths) {
  for (POSITION pos = paths.GetHeadPosition(); pos;) {
    CAcDbPath* path = paths.GetNext(pos);
    path->unhighlight();
    path->close();
  }
  paths.RemoveAll();
}

void CCmdKVLegacyTaper::Dump_SelectedPaths(const CPathPtrList& paths) {
  char text[256];
  OutputDebugStringA("\n");
  std::snprintf(text, sizeof text, "\n\n本次链表共有 %d 个轨迹", static_cast<int>(paths.GetCount()));
  OutputDebugStringA(text);
  int i = 1;
  for (POSITION pos = paths.GetHeadPosition(); pos; ++i) {
    const CAcDbPath* p = paths.GetNext(pos);
    // The stored count starts at zero, hence + 1: a value of 0 is printed as 1.
    std::snprintf(text, sizeof text, "\n轨迹 %d ：穿丝点( %f , %f ),刀数: %d ; 钼丝补偿: %f", i, p->m_ptStart.x,
                  p->m_ptStart.y, p->m_GY_nTimes + 1, p->m_GY_doOffset);
    OutputDebugStringA(text);
  }
}

// Repeats single picks until acedSSGet returns something other than RTNORM. After a cancel the
// list is empty; after another ending the paths are still open and the caller has to release them.
void CCmdKVLegacyTaper::Select_PathEntities(CPathPtrList& paths) {
  acutPrintf("%s", static_cast<const char*>(g_pLangStrings->m_strPromptSelectPathToModify));
  OutputDebugStringA("\n");
  resbuf filter{};
  char type[] = "VOSKPATH";
  // Group code 0 filters by entity type name. The filter only points to type, so that array has to
  // live as long as the loop.
  filter.restype = 0;
  filter.resval.rstring = type;
  for (;;) {
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, &filter, ss);
    // Released before the dump, so a cancelled selection is reported with 0 paths.
    if (rc == RTCAN) Release_PathList(paths);
    if (rc != RTNORM) {
      Dump_SelectedPaths(paths);
      return;
    }
    Adesk::Int32 len = 0;
    acedSSLength(ss, &len);
    char text[96];
    std::snprintf(text, sizeof text, "\n本选择集有 %d 个轨迹。", static_cast<int>(len));
    OutputDebugStringA(text);
    Add_SelectedPaths(ss, paths);
    // Frees the selection set of this round only; the paths taken from it stay open in the list.
    acedSSFree(ss);
  }
}

void CCmdKVLegacyTaper::Select_PathsOnce() {
  CPathPtrList paths;
  Select_PathEntities(paths);
  Release_PathList(paths);  // nothing uses them: they are not left open
}

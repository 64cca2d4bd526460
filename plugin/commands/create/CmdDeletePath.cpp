/*
 * Lets the user pick paths out of model space, then empties and erases the picked ones in one go.
 * SelectPaths fills two parallel lists, ids for spotting repeats and entity pointers for the work,
 * and Run walks the pointers. A picked entity stays open for reading and highlighted from TakePath
 * until ErasePath or the destructor closes it. An entity handed to ErasePath must therefore leave
 * m_listChosen, or the destructor would use a closed pointer.
 */
#include "plugin/commands/create/CmdDeletePath.h"

#include "plugin/core/UsageLog.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"

namespace {
// Compares the exact class, so an entity of a derived class is refused; the static casts in
// CutCountOf and ErasePath rest on the same test.
bool IsPathClass(const AcDbEntity* ent) {
  const AcRxClass* c = ent->isA();
  return c == CAcDbPath::desc() || c == CAcDbPath4AxisEx::desc() || c == CAcDbPath4AxisNew::desc();
}
}  // namespace

CCmdDeletePath::CCmdDeletePath() {
  for (BYTE& b : m_bCutCountEnabled) b = 1;
}

CCmdDeletePath::~CCmdDeletePath() {
  // Entities still listed here were not handed to ErasePath: the picks of a cancelled selection,
  // or paths whose cut count is not allowed.
  for (POSITION pos = m_listChosen.GetHeadPosition(); pos;) {
    AcDbEntity* ent = m_listChosen.GetNext(pos);
    ent->unhighlight();
    ent->close();
  }
  m_listChosen.RemoveAll();
  m_listChosenId.RemoveAll();
}

int CCmdDeletePath::CutCountOf(const AcDbEntity* ent) {
  const AcRxClass* c = ent->isA();
  // m_GY_nTimes counts the cuts after the first, so a stored 0 means one cut and 3 means four.
  if (c == CAcDbPath::desc()) return static_cast<const CAcDbPath*>(ent)->m_GY_nTimes + 1;
  if (c == CAcDbPath4AxisEx::desc()) return static_cast<const CAcDbPath4AxisEx*>(ent)->m_GY_nTimes + 1;
  if (c == CAcDbPath4AxisNew::desc()) return static_cast<const CAcDbPath4AxisNew*>(ent)->m_GY_nTimes + 1;
  return 0;
}

int CCmdDeletePath::CountPaths() {
  AcDbBlockTableRecord* ms = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  int n = 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      if (!ent->isErased() && IsPathClass(ent)) ++n;
      ent->close();
    }
    delete it;
  }
  ms->close();
  return n;
}

bool CCmdDeletePath::TakePath(const AcDbObjectId& id, AcDbEntity*& ent) {
  ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr) return false;
  if (!IsPathClass(ent)) {
    ent->close();
    ent = nullptr;
    return false;
  }
  ent->highlight();
  return true;
}

bool CCmdDeletePath::IsChosen(const AcDbObjectId& id) const { return m_listChosenId.Find(id) != nullptr; }

bool CCmdDeletePath::IsCutCountAllowed(int cuts) const {
  // The range test comes first and guards the array: 7 reads the last element, index 6, while 8 is
  // refused unread.
  return cuts >= 1 && cuts <= 7 && m_bCutCountEnabled[cuts - 1] != 0;
}

bool CCmdDeletePath::SelectPaths() {
  // Taken once, before the first pick; the loop below ends by itself when the number of chosen ids
  // reaches it.
  const int total = CountPaths();
  if (total == 0) {
    acutPrintf("%s", "\n系统未检测到任何轨迹，已退出！");
    return false;
  }
  while (static_cast<int>(m_listChosenId.GetCount()) != total) {
    acutPrintf("%s", "\n请选择需要删除的轨迹:");
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (rc == RTCAN) {
      acedSSFree(ss);
      return false;
    }
    if (rc != RTNORM) {
      acedSSFree(ss);
      return true;
    }
    Adesk::Int32 len = 0;
    acedSSLength(ss, &len);
    int added = 0;
    for (Adesk::Int32 i = 0; i < len; ++i) {
      ads_name name;
      AcDbObjectId id;
      if (acedSSName(ss, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
      if (IsChosen(id)) {
        acutPrintf("%s", "\n该轨迹已经被选中, 不需要重复选择!");
        continue;
      }
      AcDbEntity* ent = nullptr;
      if (!TakePath(id, ent)) continue;
      m_listChosenId.AddTail(id);
      m_listChosen.AddTail(ent);
      ++added;
    }
    const int before = static_cast<int>(m_listChosenId.GetCount()) - added;
    acutPrintf("\n已经选择了 %d 个轨迹， 共计 %d 个 轨迹", added, before + added);
    acedSSFree(ss);
  }
  acutPrintf("%s", "\n所有轨迹都已经被选中!");
  return true;
}

bool CCmdDeletePath::ErasePath(AcDbEntity* ent) {
  // The id is read while the entity is open; the read-open must then end, because an object open
  // for reading cannot be opened for writing.
  const AcDbObjectId id = ent->objectId();
  ent->unhighlight();
  ent->close();
  AcDbEntity* w = nullptr;
  if (acdbOpenObject(w, id, AcDb::kForWrite) != Acad::eOk || w == nullptr) return false;
  const AcRxClass* c = w->isA();
  if (c == CAcDbPath::desc()) static_cast<CAcDbPath*>(w)->ClearAll();
  else if (c == CAcDbPath4AxisEx::desc()) static_cast<CAcDbPath4AxisEx*>(w)->ClearAll();
  else if (c == CAcDbPath4AxisNew::desc()) static_cast<CAcDbPath4AxisNew*>(w)->ClearAll();
  w->erase();
  w->close();
  return true;
}

void CCmdDeletePath::Run() {
  if (!SelectPaths()) {
    LogUsage_DeletePath(1);
    return;
  }
  int erased = 0;
  for (POSITION pos = m_listChosen.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the place of this entity is kept for RemoveAt, and the walk goes on
    // from a node that still exists.
    const POSITION at = pos;
    AcDbEntity* ent = m_listChosen.GetNext(pos);
    const int cuts = CutCountOf(ent);
    if (cuts == 0 || !IsCutCountAllowed(cuts)) continue;
    // Closed by ErasePath whether or not the path could be erased.
    m_listChosen.RemoveAt(at);
    if (ErasePath(ent)) ++erased;
  }
  LogUsage_DeletePath(2);
  acutPrintf("\n已成功删除 %d 个轨迹!", erased);
}

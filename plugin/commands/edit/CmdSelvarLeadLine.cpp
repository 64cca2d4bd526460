/*
 * Cuts the straight runs at the two ends of older taper paths off into tracks of their own and
 * sets a tracking value and speed limit on them. RunCommand asks for the two values, gathers paths
 * by repeated picks, then opens each for writing and changes it. SplitLeadTracks takes the nodes
 * out of the first and last track and returns two new tracks, which the caller has to put at the
 * ends of the list. Where a run is cut off a longer track, the end node is cloned so that both
 * pieces still meet.
 */
#include "plugin/commands/edit/CmdSelvarLeadLine.h"

#include <cmath>
#include <cstring>

#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/EdSelect.h"
#include "platform/cad/ed/HostSession.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/path/AcDbPath4AxisEx.h"

namespace {
const char kPrompt[] = "\n请选择需要设置引线速度的锥度轨迹: ";
const char kLeadInFailed[] = "分离引入线失败!";
const char kLeadOutFailed[] = "分离引出线失败!";
const char kRegenAll[] = "_regenall ";
constexpr double kBetweenTol = 0.0001;

double Dist2d(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// q lies between p and r on both surfaces.
bool IsNodeBetween(const CAcDbTrack4AxisNode* p, const CAcDbTrack4AxisNode* q, const CAcDbTrack4AxisNode* r) {
  // Compares the way through b with the direct way, in plan. From (0, 0) over (5, 0) to (10, 0)
  // the difference is 0 and b lies between; over (5, 1) it is about 0.198, far above the
  // tolerance.
  const auto between = [](const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) {
    return Dist2d(a, b) + Dist2d(b, c) - Dist2d(a, c) <= kBetweenTol;
  };
  return between(p->m_ptLower, q->m_ptLower, r->m_ptLower) && between(p->m_ptUpper, q->m_ptUpper, r->m_ptUpper);
}

// Clears the whole field and copies at most one character less than its size, so the name stays
// terminated and a longer label is cut.
void SetLabel(CTrackParam& param, const char* label) {
  std::memset(param.m_szName, 0, sizeof param.m_szName);
  std::strncpy(param.m_szName, label, sizeof param.m_szName - 1);
}

// Compares the exact class, so objects of derived classes are refused; the static_cast in
// ApplyLeadSpeed relies on this test.
bool IsOlderTaperPath(const AcDbObject* e) { return e->isA() == CAcDbPath4AxisEx::desc(); }
}  // namespace

CCmdSelvar_SetLeadLine::CCmdSelvar_SetLeadLine() : m_nVFSpeed(1), m_nLeadLineSpeed(500) {}

void CCmdSelvar_SetLeadLine::RunCommand() {
  {
    CDlgCmdSelvar_EditLeadLine dlg;
    if (dlg.DoModal() != IDOK) return;
    m_nVFSpeed = dlg.m_nVFSpeed;
    m_nLeadLineSpeed = dlg.m_nLeadLineSpeed;
  }
  if (!SelectPaths()) return;
  for (int i = 0; i < m_arrPathId.length(); ++i) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, m_arrPathId[i], AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbEntity* e = AcDbEntity::cast(obj)) e->unhighlight();
    obj->close();
  }
  for (int i = 0; i < m_arrPathId.length(); ++i) ApplyLeadSpeed(m_arrPathId[i]);
}

// Returns false only on cancel. An empty pick or Enter ends the loop with true, even when no path
// was collected; an object that is not an older taper path is passed over and the prompt comes
// again.
bool CCmdSelvar_SetLeadLine::SelectPaths() {
  for (;;) {
    acutPrintf("%s", kPrompt);
    ads_name ss = {0, 0};
    const int rc = acedSSGet(":S", nullptr, nullptr, nullptr, ss);
    if (rc == RTCAN) {
      acedSSFree(ss);
      return false;
    }
    Adesk::Int32 n = 0;
    ads_name ent;
    AcDbObjectId id;
    const bool picked = rc == RTNORM && acedSSLength(ss, &n) == RTNORM && n > 0 && acedSSName(ss, 0, ent) == RTNORM &&
                        acdbGetObjectId(id, ent) == Acad::eOk;
    // Freed as soon as the object id is known, so none of the later ways out of the loop has to
    // release the selection set.
    acedSSFree(ss);
    if (!picked) return true;
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
    char handle[32] = {0};
    obj->objectHandle().getIntoAsciiBuffer(handle);
    acutPrintf("Handle:%s", handle);
    if (IsOlderTaperPath(obj)) {
      AcDbEntity::cast(obj)->highlight();
      // A path picked again is split once.
      if (!m_arrPathId.contains(id)) m_arrPathId.append(id);
    }
    obj->close();
  }
}

void CCmdSelvar_SetLeadLine::ApplyLeadSpeed(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return;
  AcDbEntity* e = AcDbEntity::cast(obj);
  if (IsOlderTaperPath(obj)) {
    CAcDbPath4AxisEx* path = static_cast<CAcDbPath4AxisEx*>(obj);
    CAcDbTrack4Axis* leadIn = nullptr;
    CAcDbTrack4Axis* leadOut = nullptr;
    if (SplitLeadTracks(path->m_listTrack, leadIn, leadOut)) {
      for (CAcDbTrack4Axis* t : {leadIn, leadOut}) {
        t->m_oParam.m_dwVFSpeed = static_cast<DWORD>(m_nVFSpeed);
        t->m_oParam.m_doLimitSpeed = static_cast<double>(m_nLeadLineSpeed);
      }
      SetLabel(leadIn->m_oParam, "Lead In");
      SetLabel(leadOut->m_oParam, "Lead Out");
      // The split has already taken these nodes out of the old tracks, so both new tracks have to
      // go back into the list or the path would lose its ends. Head and tail keep the cutting
      // order.
      path->m_listTrack.AddHead(leadIn);
      path->m_listTrack.AddTail(leadOut);
    }
  }
  if (e != nullptr) e->unhighlight();
  obj->close();
  acedPostCommand(kRegenAll);
}

// p stays at the outer end while q moves along; a node joins the run as long as q lies between p
// and it. Nodes at (0, 0), (5, 0), (10, 0), (10, 5) give a run of the first three, and src keeps a
// copy of (10, 0) followed by (10, 5). A src that is straight throughout ends up empty.
bool CCmdSelvar_SetLeadLine::SplitStraightRun(CTrack4AxisNodeList& src, CTrack4AxisNodeList& run, bool fromHead) {
  if (src.GetCount() < 2) return false;
  if (fromHead) {
    CAcDbTrack4AxisNode* p = src.RemoveHead();
    CAcDbTrack4AxisNode* q = src.RemoveHead();
    run.AddTail(p);
    run.AddTail(q);
    while (!src.IsEmpty()) {
      CAcDbTrack4AxisNode* r = src.GetHead();
      if (!IsNodeBetween(p, q, r)) {
        // A clone, because both lists now need a node at this place and each has to own its own.
        src.AddHead(q->Clone());
        break;
      }
      run.AddTail(src.RemoveHead());
      q = r;
    }
    return true;
  }
  CAcDbTrack4AxisNode* p = src.RemoveTail();
  CAcDbTrack4AxisNode* q = src.RemoveTail();
  // Nodes are taken from the tail but added at the head, so the run keeps the direction of the
  // path.
  run.AddHead(p);
  run.AddHead(q);
  while (!src.IsEmpty()) {
    CAcDbTrack4AxisNode* r = src.GetTail();
    if (!IsNodeBetween(p, q, r)) {
      src.AddTail(q->Clone());
      break;
    }
    run.AddHead(src.RemoveTail());
    q = r;
  }
  return true;
}

bool CCmdSelvar_SetLeadLine::SplitLeadTracks(CTrack4AxisPtrList& tracks, CAcDbTrack4Axis*& leadIn,
                                             CAcDbTrack4Axis*& leadOut) {
  leadIn = leadOut = nullptr;
  if (tracks.IsEmpty()) return false;
  CAcDbTrack4Axis* first = tracks.GetHead();
  // With a single track this is the same object as first, and the lead-out is then cut from what
  // the lead-in left over.
  CAcDbTrack4Axis* last = tracks.GetTail();
  CTrack4AxisNodeList in, out;
  if (!SplitStraightRun(first->m_listTrackPoint, in, true)) {
    OutputDebugString(kLeadInFailed);
    return false;
  }
  if (!SplitStraightRun(last->m_listTrackPoint, out, false)) {
    OutputDebugString(kLeadOutFailed);
    // The lead-in nodes go back in front of the first track's remaining nodes.
    while (!in.IsEmpty()) first->m_listTrackPoint.AddHead(in.RemoveTail());
    return false;
  }
  // Each new track starts with the settings of the track it was cut from and then receives its
  // run. The caller takes ownership of both.
  leadIn = new CAcDbTrack4Axis;
  CopyFrom(*first, *leadIn);
  MoveTrack4AxisNodeList(in, leadIn->m_listTrackPoint);
  leadOut = new CAcDbTrack4Axis;
  CopyFrom(*last, *leadOut);
  MoveTrack4AxisNodeList(out, leadOut->m_listTrackPoint);
  return true;
}

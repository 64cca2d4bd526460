/*
 * Adds and deletes timed wait points on the tracks of paths, as a node jig with four modes. Each
 * touched path has a slot holding its tracks as element lists, their lengths and one node per wait
 * point. A pick is moved onto the track, may become a vertex there, and goes into the path's wait
 * arrays as well as a node list. Points of a series collect in m_listSeries until one common time
 * is entered. At the end the nodes are sorted along the tracks and the arrays rebuilt from them.
 */
#include "plugin/commands/edit/CmdEditTechnicPoint.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "common/core/NumberNarrowing.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ResBuf.h"
#include "platform/cad/ed/EdInput.h"
#include "plugin/commands/edit/CmdEditTimeWait.h"
#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/PathEditHelper.h"

namespace {
// Indexed by mode minus one in BuildPrompt and AddSeries, so the order of the texts has to follow
// the mode numbers.
const char* const kPrompts[] = {
    "\n[增加清角延时点] 请输入清角延时点坐标 <连续增加(C)/ 删除(D)/ 全部删除(E)/ 完成(Enter)> :",
    "\n[删除清角延时点] 请选择需要删除的清角延时点 <增加(A)/ 全部删除(E)>/ 完成(Enter)> :",
    "\n[全部删除清角延时点] 请选择需要删除清角延时点的轨迹 <增加(A)/ 删除(D)>/ 完成(Enter)> :",
    "\n[连续增加清角延时点] 请输入清角延时点坐标 <退出连续增加(Enter):",
};
const CCmdEditPath_NodeJig::Keyword kKeywords[] = {
    {"A", "ADD", CCmdEditPath_TechnicPoint::kAdd},
    {"C", "CONTINUOUS", CCmdEditPath_TechnicPoint::kSeries},
    {"D", "DELETE", CCmdEditPath_TechnicPoint::kDelete},
    {"E", "ERASE", CCmdEditPath_TechnicPoint::kDeleteAll},
};
const char kInvalidPoint[] = "\n无效清角延时点, 请重新选择!";
const char kOtherPath[] = "\n连续设置时，清角延时点必须在同一平面轨迹上, 请重新选择!";
const char kAdded[] = "\n成功增加清角延时点!";
const char kNoWait[] = "\n此处无清角延时点, 请重新选择!";
const char kDeleted[] = "\n当前清角延时点已经被删除!";
const char kDeletedAll[] = "\n当前轨迹上的清角延时点已经全部被删除!";
const char kTooManyTracks[] = "CCmdEditPath_TechnicPoint::CreateEntList(...), 轨迹段数大于8！";
const char kNodeFailed[] = "CCmdEditPath_TechnicPoint::CreateListNode(...)初始化失败！";
constexpr double kLocateTol = 0.001;
constexpr double kSameTol = 0.0001;

void FreeLists(CGeEnt2dList lists[CCmdEditPath_TechnicPoint::kTracks]) {
  for (int i = 0; i < CCmdEditPath_TechnicPoint::kTracks; ++i) DeleteList(lists[i]);
}
}  // namespace

// Clearing the raw bytes is only valid while the node holds plain data; a string or list member
// would be destroyed by it.
CTechnicNode::CTechnicNode() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

CCmdEditPath_TechnicPoint::CCmdEditPath_TechnicPoint()
    : CCmdEditPath_NodeJig(true), m_nWaitMS(2000), m_doTrackLength(), m_pSeriesPath(nullptr) {}

CCmdEditPath_TechnicPoint::~CCmdEditPath_TechnicPoint() {
  for (int a = 0; a < kMaxPaths; ++a) FreeSlot(a);
  // Still holds nodes when a series ended without Enter; a finished series has handed them to its
  // slot.
  DeleteList(m_listSeries);
}

void CCmdEditPath_TechnicPoint::FreeSlot(int slot) {
  FreeLists(m_listTrackEnt[slot]);
  DeleteList(m_listNode[slot]);
}

const char* CCmdEditPath_TechnicPoint::BuildPrompt() const {
  return m_nMode >= 1 && m_nMode <= 4 ? kPrompts[m_nMode - 1] : kPrompts[0];
}

const CCmdEditPath_NodeJig::Keyword* CCmdEditPath_TechnicPoint::Keywords(int& count) const {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

// False comes back only when the user cancelled a series or the question for the time. A refused
// pick returns true and leaves its message for the next prompt.
bool CCmdEditPath_TechnicPoint::HandlePoint() {
  switch (m_nMode) {
    case kSeries: return AddSeries();
    case kDelete: return Delete(false);
    case kDeleteAll: return Delete(true);
    default: return Add();
  }
}

// ---------------------------------------------------------------- locating

bool CCmdEditPath_TechnicPoint::CreateEntList(CAcDbPath* path, CGeEnt2dList lists[kTracks]) {
  if (path == nullptr) return false;
  int i = 0;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos; ++i) {
    CAcDbTrack* track = path->m_listTrack.GetNext(pos);
    // Tracks beyond kTracks are reported once and not converted, so no point can be located on
    // them.
    if (i >= kTracks) {
      AfxMessageBox(kTooManyTracks);
      break;
    }
    CPathEditHelper::Trans_PlineToEntList(&track->m_oPolyline, &lists[i]);
  }
  return true;
}

bool CCmdEditPath_TechnicPoint::LocateOnTrackLists(const AcGePoint3d& pt, const CGeEnt2dList lists[kTracks],
                                                   Place& place) {
  // The distance along a track is the length of the elements passed plus the distance within the
  // one hit. With elements of 10 and 5, a point 2 into the second gives along 12, which is later
  // stored as 12 / 15 = 0.8 of the track.
  const AcGePoint2d p(pt.x, pt.y);
  for (int i = 0; i < kTracks; ++i) {
    double before = 0;
    int k = 0;
    for (POSITION pos = lists[i].GetHeadPosition(); pos; ++k) {
      CGeEnt2d* e = lists[i].GetNext(pos);
      double dist = 0;
      int where = 0;
      // The end of an element is the start of the next one.
      if (CCurveHelper::LocatePtOnEnt_Dist(p, e, dist, kLocateTol, where) && where != 3) {
        place.track = i;
        place.index = k;
        place.where = where;
        place.along = before + dist;
        double x = 0, y = 0;
        // At the start of an element the foot is the exact vertex; elsewhere it is the nearest
        // point of the element. Either way it lies on the track and not merely near it.
        if (where == 1) {
          e->GetStartPoint(x, y);
        } else {
          e->GetClosestPoint(p.x, p.y, x, y);
        }
        place.foot.set(x, y);
        return true;
      }
      before += e->GetLength();
    }
  }
  return false;
}

bool CCmdEditPath_TechnicPoint::LocateTechnicPoint(bool split, Place& place) {
  // Touched paths on their lists; an untouched one on lists made for the test.
  const Hit hit = LocatePath([&](CAcDbPath* p) {
    // A touched path is tested on its slot's lists, which include vertices inserted since. The
    // temporary lists of an untouched path are freed at once, and place remains usable because it
    // holds numbers and a point, no element pointers.
    const int slot = IndexOfTouched(p);
    if (slot >= 0) return LocateOnTrackLists(m_ptPick, m_listTrackEnt[slot], place);
    CGeEnt2dList lists[kTracks];
    CreateEntList(p, lists);
    const bool found = LocateOnTrackLists(m_ptPick, lists, place);
    FreeLists(lists);
    return found;
  });
  if (hit != Hit::kHit) return false;
  // The pick is pulled onto the track because Delete compares node positions with it at 0.0001,
  // tighter than the 0.001 allowed for the pick.
  m_ptPick.x = place.foot.x;
  m_ptPick.y = place.foot.y;
  // Deleting passes split as false and changes no geometry. A pick on an existing vertex needs no
  // new one either.
  if (!split || place.where != 2) return true;
  // The point becomes a vertex of its track; the track's elements are made again from it.
  POSITION at = m_pCurPath->m_listTrack.FindIndex(place.track);
  if (at == nullptr) return true;
  AcDbPolyline* pl = &m_pCurPath->m_listTrack.GetAt(at)->m_oPolyline;
  AcGePoint3d foot;
  int seg = 0, where = 0;
  double b1 = 0, b2 = 0;
  // The insertion needs the segment number and the values b1 and b2, which this second search on
  // the polyline supplies. If the search or the insertion fails, the place still counts as found,
  // just without a vertex of its own.
  if (!CCurveHelper::LocatePtOnEntity(m_ptPick, foot, seg, where, b1, b2, pl) || where != 2) return true;
  if (!CPathEditHelper::Pline_InsertVertex(place.foot, seg, pl, b1, b2)) return true;
  // Only the changed track is converted again. A new vertex does not alter the length, so
  // place.along and m_doTrackLength stay valid.
  DeleteList(m_listTrackEnt[m_nCurPath][place.track]);
  CPathEditHelper::Trans_PlineToEntList(pl, &m_listTrackEnt[m_nCurPath][place.track]);
  return true;
}

// Expects the slot of this path to be current. The element lists come first, then the lengths, as
// CreateListNode locates on the former and divides by the latter.
void CCmdEditPath_TechnicPoint::OnTouched(CAcDbPath* path) {
  const int slot = m_nCurPath;
  CreateEntList(path, m_listTrackEnt[slot]);
  for (int i = 0; i < kTracks; ++i) {
    double length = 0;
    for (POSITION pos = m_listTrackEnt[slot][i].GetHeadPosition(); pos;)
      length += m_listTrackEnt[slot][i].GetNext(pos)->GetLength();
    m_doTrackLength[slot][i] = length;
  }
  CreateListNode(path, slot);
}

void CCmdEditPath_TechnicPoint::CreateListNode(CAcDbPath* path, int slot) {
  // The shorter of the two coordinate arrays sets the count, and a missing time becomes 0: with
  // three points and two times the third node waits 0. A point found on no track is reported and
  // gets no node.
  const INT_PTR n = std::min(path->m_arTimeWaitX.GetSize(), path->m_arTimeWaitY.GetSize());
  for (INT_PTR i = 0; i < n; ++i) {
    Place place;
    if (!LocateOnTrackLists(AcGePoint3d(path->m_arTimeWaitX[i], path->m_arTimeWaitY[i], 0), m_listTrackEnt[slot],
                            place)) {
      AfxMessageBox(kNodeFailed);
      continue;
    }
    CTechnicNode* node = new CTechnicNode();
    node->m_ptOrig[0] = node->m_ptCur[0] = path->m_arTimeWaitX[i];
    node->m_ptOrig[1] = node->m_ptCur[1] = path->m_arTimeWaitY[i];
    node->m_nTrack = place.track;
    const double length = m_doTrackLength[slot][place.track];
    node->m_doPercent = node->m_doPercentOrig = length > 0 ? place.along / length : 0;
    node->m_doWaitMS = i < path->m_arTimeWaitValue.GetSize() ? path->m_arTimeWaitValue[i] : 0;
    m_listNode[slot].AddTail(node);
  }
}

// ---------------------------------------------------------------- the modes

void CCmdEditPath_TechnicPoint::AddTechnicPoint(CAcDbPath* path, const Place& place, int slot, double waitMS,
                                                CTechnicNodeList& nodes) {
  // Appends in the order of picking; WriteTechnicPoints sorts later. The caller chooses the node
  // list, so a series can keep its nodes apart while the arrays grow at once.
  path->m_arTimeWaitX.Add(place.foot.x);
  path->m_arTimeWaitY.Add(place.foot.y);
  path->m_arTimeWaitValue.Add(static_cast<INT>(waitMS));
  CTechnicNode* node = new CTechnicNode();
  node->m_ptOrig[0] = node->m_ptCur[0] = place.foot.x;
  node->m_ptOrig[1] = node->m_ptCur[1] = place.foot.y;
  node->m_nTrack = place.track;
  const double length = m_doTrackLength[slot][place.track];
  // A track without length gives 0 instead of a division by zero.
  node->m_doPercent = node->m_doPercentOrig = length > 0 ? place.along / length : 0;
  node->m_doWaitMS = waitMS;
  nodes.AddTail(node);
}

// The value passed in is the default and changes only when a number is typed, cut to whole
// milliseconds, so 2.9 becomes 2. Empty input keeps it, only a cancel returns false, and results
// not handled here ask again.
bool CCmdEditPath_TechnicPoint::AskWaitTimeLine(int& waitMS) {
  for (;;) {
    CString prompt;
    prompt.Format("\n请输入延时时间 (毫秒): < %d  >", waitMS);
    ads_real value = 0;
    const int r = acedGetReal(prompt, &value);
    if (r == RTNORM) {
      waitMS = static_cast<int>(std::trunc(value));
      acutPrintf("\n成功输入延时时间: %d 毫秒", waitMS);
      return true;
    }
    if (r == RTERROR) {
      acutPrintf("\n成功输入延时时间: %d 毫秒", waitMS);
      return true;
    }
    if (r == RTNONE) {
      acutPrintf("\n默认延时时间: %d 毫秒", waitMS);
      return true;
    }
    if (r == RTCAN) {
      acutPrintf("\n*结束*");
      return false;
    }
  }
}

bool CCmdEditPath_TechnicPoint::Add() {
  Place place;
  if (!LocateTechnicPoint(true, place)) {
    SetMessage(kInvalidPoint);
    return true;
  }
  if (!AskWaitTimeLine(m_nWaitMS)) return false;
  AddTechnicPoint(m_pCurPath, place, m_nCurPath, m_nWaitMS, m_listNode[m_nCurPath]);
  SetMessage(kAdded);
  return true;
}

bool CCmdEditPath_TechnicPoint::AddSeries() {
  Place place;
  if (!LocateTechnicPoint(true, place)) {
    SetMessage(kInvalidPoint);
    return true;
  }
  // The first point fixes the path for the whole series; m_pCurPath follows the picks and cannot
  // serve for that.
  m_pSeriesPath = m_pCurPath;
  // The 2000 is provisional. The time entered at the end overwrites it in the nodes, from which
  // the arrays are rebuilt.
  AddTechnicPoint(m_pCurPath, place, m_nCurPath, 2000, m_listSeries);
  setDispPrompt(nullptr);
  for (;;) {
    acutPrintf("%s", kPrompts[kSeries - 1]);
    const int status = DragForPoint();
    if (status == kCancel) return false;
    if (status == kNull) {
      int wait = m_nWaitMS;
      if (!AskWaitTimeLine(wait)) return false;
      m_nWaitMS = wait;
      // The series belongs to the path of its first point.
      const int slot = IndexOfTouched(m_pSeriesPath);
      for (POSITION pos = m_listSeries.GetHeadPosition(); pos;) m_listSeries.GetNext(pos)->m_doWaitMS = wait;
      // Moving from head to tail keeps the order and hands ownership to the slot. The DeleteList
      // after it finds nodes only if the path has no slot.
      if (slot >= 0) {
        while (!m_listSeries.IsEmpty()) m_listNode[slot].AddTail(m_listSeries.RemoveHead());
      }
      DeleteList(m_listSeries);
      m_nMode = kAdd;
      return true;
    }
    if (status != kNormal) {
      ParseKeyword();
      // Any other mode leaves the series loop. Unknown text, or the continuous keyword again,
      // leaves the mode unchanged and the series goes on.
      if (m_nMode != kSeries) return true;
      continue;
    }
    if (!LocateTechnicPoint(true, place)) {
      SetMessage(kInvalidPoint);
      continue;
    }
    if (m_pCurPath != m_pSeriesPath) {
      SetMessage(kOtherPath);
      continue;
    }
    AddTechnicPoint(m_pCurPath, place, m_nCurPath, 2000, m_listSeries);
    setDispPrompt(nullptr);
  }
}

bool CCmdEditPath_TechnicPoint::Delete(bool all) {
  Place place;
  if (!LocateTechnicPoint(false, place)) {
    SetMessage(all ? kInvalidPoint : kNoWait);
    return true;
  }
  CTechnicNodeList& nodes = m_listNode[m_nCurPath];
  if (all) {
    m_pCurPath->m_arTimeWaitX.RemoveAll();
    m_pCurPath->m_arTimeWaitY.RemoveAll();
    m_pCurPath->m_arTimeWaitValue.RemoveAll();
    DeleteList(nodes);
    SetMessage(kDeletedAll);
    return true;
  }
  CCmdEditPath_TimeWaitPoint::RemoveArrayWaitsAt(m_pCurPath, m_ptPick);
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    // GetNext moves pos on first, so at keeps the position to remove. One node goes per pick, the
    // first closer than 0.0001.
    POSITION at = pos;
    CTechnicNode* n = nodes.GetNext(pos);
    if (CCurveHelper::Distance2d(n->m_ptCur[0], n->m_ptCur[1], m_ptPick.x, m_ptPick.y) >= kSameTol) continue;
    nodes.RemoveAt(at);
    delete n;
    break;
  }
  SetMessage(kDeleted);
  return true;
}

// ---------------------------------------------------------------- Enter, Esc, markers

void CCmdEditPath_TechnicPoint::SortTechnicNodes(CTechnicNodeList& nodes) {
  // Insertion sort by track, then by position along it: (track 0, 0.7), (1, 0.1), (0, 0.2) becomes
  // (0, 0.2), (0, 0.7), (1, 0.1). Of two nodes within 0.0001 of each other on a track, the one
  // inserted later goes in front.
  if (nodes.GetCount() <= 1) return;
  CTechnicNodeList sorted;
  while (!nodes.IsEmpty()) {
    CTechnicNode* n = nodes.RemoveHead();
    POSITION pos = sorted.GetHeadPosition();
    for (; pos; sorted.GetNext(pos)) {
      const CTechnicNode* q = sorted.GetAt(pos);
      if (n->m_nTrack < q->m_nTrack || (n->m_nTrack == q->m_nTrack && n->m_doPercent <= q->m_doPercent + 0.0001)) break;
    }
    if (pos) sorted.InsertBefore(pos, n);
    else sorted.AddTail(n);
  }
  while (!sorted.IsEmpty()) nodes.AddTail(sorted.RemoveHead());
}

void CCmdEditPath_TechnicPoint::WriteTechnicPoints(CAcDbPath* path, int slot) {
  CTechnicNodeList& nodes = m_listNode[slot];
  // Without nodes the arrays are left as they are; deleting all points has already emptied them
  // itself.
  if (nodes.IsEmpty()) return;
  path->m_arTimeWaitX.RemoveAll();
  path->m_arTimeWaitY.RemoveAll();
  path->m_arTimeWaitValue.RemoveAll();
  SortTechnicNodes(nodes);
  for (POSITION pos = nodes.GetHeadPosition(); pos;) {
    const CTechnicNode* n = nodes.GetNext(pos);
    path->m_arTimeWaitX.Add(n->m_ptCur[0]);
    path->m_arTimeWaitY.Add(n->m_ptCur[1]);
    path->m_arTimeWaitValue.Add(NarrowToInteger<INT>(n->m_doWaitMS));
  }
}

// The arrays are written back; the tracks already carry the points as vertices.
void CCmdEditPath_TechnicPoint::RegeneratePath(CAcDbPath* path) { WriteTechnicPoints(path, IndexOfTouched(path)); }

void CCmdEditPath_TechnicPoint::RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) {
  CCmdEditPath_TimeWaitPoint::CopyWaitArrays(path, snapshot);
}

void CCmdEditPath_TechnicPoint::MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const {
  colour = kGreen;
  for (int a = 0; a < m_nPathCount && a < kMaxPaths; ++a)
    for (POSITION pos = m_listNode[a].GetHeadPosition(); pos;) {
      const CTechnicNode* n = m_listNode[a].GetNext(pos);
      points.emplace_back(n->m_ptCur[0], n->m_ptCur[1], 0.0);
    }
}

// Points of an open series are in no slot yet, so MarkerPoints does not return them. They get
// their own colour here until Enter hands them over.
void CCmdEditPath_TechnicPoint::DrawOverlay(CDC& dc) {
  std::vector<AcGePoint3d> points;
  for (POSITION pos = m_listSeries.GetHeadPosition(); pos;) {
    const CTechnicNode* n = m_listSeries.GetNext(pos);
    points.emplace_back(n->m_ptCur[0], n->m_ptCur[1], 0.0);
  }
  DrawDots(dc, points, CCmdEditPath_TimeWaitPoint::kOlive);
}

// The automatic path command's flow, its judgement of the chained contour (inner hole, side),
// the debugger dump of the cutting contour and the pass track made from it.
#include "plugin/legacy/CmdKVCreatePath.h"

#include <cmath>
#include <cstdio>

#include "platform/cad/cad.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/win/debug.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/legacy/EntArc2d.h"
#include "plugin/legacy/EntLine2d.h"
#include "plugin/legacy/Polygon2d.h"
#include "plugin/path/AcDbPath.h"

namespace {
CPoint2d P2(const AcGePoint3d& p) { return {p.x, p.y}; }
using legacy::EndPointOf;
using legacy::StartPointOf;
}  // namespace

// The jig borrows the pointer that m_pPath owns, so both name one entity until the destructor
// runs.
CCmdKVCreatePath::CCmdKVCreatePath() : m_pPath(new CAcDbPath) { m_jig.m_pEntity = m_pPath; }

// Members are destroyed after this body, so the jig's pointer is cleared before the delete;
// otherwise the jig would still hold a freed entity during its own destruction.
CCmdKVCreatePath::~CCmdKVCreatePath() {
  Delete_EntList(m_lstChain);
  Delete_EntList(m_lstRemain);
  Delete_EntList(m_lstPath);
  // The path entity never enters a drawing here, so it is ours to free.
  m_jig.m_pEntity = nullptr;
  delete m_pPath;
}

void CCmdKVCreatePath::Delete_EntList(CEntList& list) { legacy::DeleteEntList(list); }

// Enter (RTNONE) accepts the default shown in the prompt: m_doOffset stays and the result is true.
// Any other result but RTNORM returns false and leaves it unchanged too.
bool CCmdKVCreatePath::AskOffset() {
  char prompt[128];
  std::snprintf(prompt, sizeof prompt, "\n请输入补偿量: <%f>", m_doOffset);
  ads_real value = m_doOffset;
  const int rc = acedGetReal(prompt, &value);
  if (rc == RTNORM) m_doOffset = value;
  return rc == RTNORM || rc == RTNONE;
}

// A refused prompt or an empty chain ends the command at once; elements chained by then stay in
// their lists until the destructor deletes them.
void CCmdKVCreatePath::Run() {
  ads_point pt = {0, 0, 0};
  if (acedGetPoint(nullptr, "\n请输入穿丝点坐标:", pt) != RTNORM) return;
  m_ptThread.set(pt[0], pt[1], pt[2]);
  if (acedGetPoint(nullptr, "\n请输入切入点坐标:", pt) != RTNORM) return;
  m_ptEntry.set(pt[0], pt[1], pt[2]);
  SearchGraphChain(0, m_ptEntry);
  if (m_lstChain.IsEmpty()) return;
  // A closed contour comes back to its start, so the threading point doubles as retreat point and
  // the entry point as cut-out point. An open contour asks for the side and the retreat point
  // instead.
  if (m_bClosed == 1) {
    if (!AskOffset()) return;
    m_bInternalHole = Judge_IsInternalHole() ? 1 : 0;
    m_nOffsetSide = Judge_OffsetSide();
    m_ptRetreat = m_ptThread;
    m_ptCutOut = m_ptEntry;
    if (m_bInternalHole) Build_InnerHoleContour(m_nCutCount, m_nOffsetSide, m_doOffset, m_bClosed);
    else Build_OuterContour(m_nCutCount, 0, 1, m_nOffsetSide, m_doOffset, m_bClosed);
  } else {
    char prompt[160];
    std::snprintf(prompt, sizeof prompt, "\n请输入偏移方向: 左偏移-1, 无偏移0, 右偏移1 <%f>",
                  static_cast<double>(m_nOffsetSide));
    ads_real side = -1.0;  // Enter answers left
    const int rc = acedGetReal(prompt, &side);
    if (rc == RTNONE) side = -1.0;
    // The cast drops the fraction toward zero: 0.9 becomes 0 and -1.7 becomes -1.
    m_nOffsetSide = static_cast<int>(side);
    if (rc != RTNORM && rc != RTNONE) return;
    if (!AskOffset()) return;
    if (acedGetPoint(nullptr, "请输入退刀点坐标: ", pt) != RTNORM) return;
    m_ptRetreat.set(pt[0], pt[1], pt[2]);
    Build_OpenContour(m_nCutCount, m_nOffsetSide, m_doOffset, m_bClosed);
  }
  Dump_PathList();
}

// Takes the side from the cross sign of the first element's chord with the vector from entry to
// threading point; an arc counts by its chord here. When the two are parallel the sign is 0, and
// the end tangent of the last element decides instead. The result can still be 0 if that is
// parallel as well.
int CCmdKVCreatePath::Judge_OffsetSide() {
  if (m_lstChain.IsEmpty()) return 0;
  CEntity* first = m_lstChain.GetHead();
  const CVector2d t = P2(m_ptThread) - P2(m_ptEntry);
  const int sign = (EndPointOf(first) - StartPointOf(first)).CrossSign(t);
  if (sign != 0) return sign;
  CEntity* last = m_lstChain.GetTail();
  CVector2d d;
  if (last->m_nType == ENT_LINE) static_cast<CEntLine2d*>(last)->GetEndTangent(d);
  else if (last->m_nType == ENT_ARC) static_cast<CEntArc2d*>(last)->GetEndTangent(d);
  return d.CrossSign(t);
}

// Chooses the test by chain length: fewer than two elements never enclose the point, two are
// judged by their circles because two vertices span no area, and three or more go to the polygon
// test.
bool CCmdKVCreatePath::Judge_IsInternalHole() {
  const CPoint2d p = P2(m_ptThread);
  if (m_lstChain.GetCount() < 2) return false;
  if (m_lstChain.GetCount() == 2) {
    CEntity* a = m_lstChain.GetHead();
    CEntity* b = m_lstChain.GetTail();
    const bool twoArcs = a->m_nType == ENT_ARC && b->m_nType == ENT_ARC;
    if (a->m_nType == ENT_LINE && b->m_nType == ENT_LINE) return false;
    // Both joints must close within 0.0005, the end of each element on the start of the other, or
    // the pair encloses nothing.
    if (StartPointOf(a).DistanceTo(EndPointOf(b)) > 0.0005 || EndPointOf(a).DistanceTo(StartPointOf(b)) > 0.0005) return false;
    if (!twoArcs) {
      auto* line = static_cast<CEntLine2d*>(a->m_nType == ENT_LINE ? a : b);
      auto* arc = static_cast<CEntArc2d*>(a->m_nType == ENT_ARC ? a : b);
      // The comparison is strict: with radius 5, a point at distance 5 from the centre is not
      // inside.
      if (!(p.DistanceTo(arc->m_ptCenter) < arc->GetRadius())) return false;
      const CVector2d l = line->m_ptEnd - line->m_ptStart;
      return l.CrossSign(p - line->m_ptStart) != 0 && l.CrossSign(arc->m_ptCenter - line->m_ptStart) != 0;
    }
    auto* a1 = static_cast<CEntArc2d*>(a);
    auto* a2 = static_cast<CEntArc2d*>(b);
    // Arcs that turn the same way need the point strictly inside both circles.
    if (a1->m_nDir == a2->m_nDir)
      return p.DistanceTo(a1->m_ptCenter) < a1->GetRadius() && p.DistanceTo(a2->m_ptCenter) < a2->GetRadius();
    AfxMessageBox("CCmdKVCreatePath::Judge_IsInternalHole():异类共点圆弧，无法判断内外部。");
  }
  CPolygon2d polygon;
  // Each element gives only its start point, so arcs enter the polygon as their chords.
  for (POSITION pos = m_lstChain.GetHeadPosition(); pos;) polygon.AddVertex(StartPointOf(m_lstChain.GetNext(pos)));
  return polygon.Judge_IsPtInside(p);
}

void CCmdKVCreatePath::Dump_EntList(const CEntList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CEntity* e = list.GetNext(pos);
    if (e->m_nType == ENT_LINE) {
      auto* l = static_cast<CEntLine2d*>(e);
      CGeLine2d g;
      g.m_ptStart.set(l->m_ptStart.x, l->m_ptStart.y);
      g.m_dLength = l->m_ptStart.DistanceTo(l->m_ptEnd);
      const CVector2d u = (l->m_ptEnd - l->m_ptStart).Unit();
      g.m_vecDir.set(u.x, u.y);
      g.DumpToDebugger();
    } else if (e->m_nType == ENT_ARC) {
      auto* a = static_cast<CEntArc2d*>(e);
      CGeArc2d g;
      g.m_ptCenter.set(a->m_ptCenter.x, a->m_ptCenter.y);
      g.m_dRadius = a->GetRadius();
      const double s = std::atan2(a->m_ptStart.y - a->m_ptCenter.y, a->m_ptStart.x - a->m_ptCenter.x);
      const double t = std::atan2(a->m_ptEnd.y - a->m_ptCenter.y, a->m_ptEnd.x - a->m_ptCenter.x);
      // The angles are stored so that the span runs counter-clockwise, hence the swap for a
      // clockwise arc. One from (0,1) to (1,0) about the origin has s = pi/2 and t = 0, and is
      // dumped as 0 to pi/2.
      g.m_dAngle1 = a->m_nDir == ARC_CW ? t : s;
      g.m_dAngle2 = a->m_nDir == ARC_CW ? s : t;
      g.DumpToDebugger();
    }
  }
}

void CCmdKVCreatePath::Dump_PathList() { Dump_EntList(m_lstPath); }

// Turns m_lstPath into one polyline of n+1 vertices. Only the first start point and then each end
// point are read, so the elements must already join. m_arrEntId gets one entry per vertex: three
// elements give 0, 0, 1, 2. The track passes to m_pPath's list and is not freed here.
bool CCmdKVCreatePath::Make_PathTrack() {
  if (m_lstPath.IsEmpty() || m_pPath == nullptr) return false;
  auto* track = new CAcDbTrack;
  AcDbPolyline& pl = track->m_oPolyline;
  const CPoint2d s = StartPointOf(m_lstPath.GetHead());
  pl.addVertexAt(0, AcGePoint2d(s.x, s.y), 0.0, -1, -1);
  track->m_arrEntId.Add(0);
  int index = 0;
  for (POSITION pos = m_lstPath.GetHeadPosition(); pos; ++index) {
    CEntity* e = m_lstPath.GetNext(pos);
    const double bulge = e->m_nType == ENT_ARC ? static_cast<CEntArc2d*>(e)->GetBulge() : 0.0;
    // A polyline vertex carries the bulge of the segment that leaves it, so the bulge goes on the
    // last vertex before the element's end point is added.
    pl.setBulgeAt(pl.numVerts() - 1, bulge);
    const CPoint2d p = EndPointOf(e);
    pl.addVertexAt(pl.numVerts(), AcGePoint2d(p.x, p.y), 0.0, -1, -1);
    track->m_arrEntId.Add(index);
  }
  m_pPath->m_listTrack.AddTail(track);
  return true;
}

// CAcDbPath4AxisHelper: pairing the lower and upper element chains into the entity's nodes, the
// matching of two chains by length and along sync lines, and the sampling of one element.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"

namespace {


// The list holds a raw pointer to the new node, so clearing the list without deleting its nodes
// would leak them. The upper point comes first in the arguments, and swapping the two would turn
// the wire's lean around.
void AddNode(CPath4AxisNodeList& nodes, const AcGePoint2d& upper, const AcGePoint2d& lower) {
  CAcDbPath4AxisNode* n = new CAcDbPath4AxisNode;
  n->m_ptUpper = upper;
  n->m_ptLower = lower;
  nodes.AddTail(n);
}

// Nodes for the elements the offset inserted after the base elements L (lower) and U (upper).
void PairInserted(CGeEnt2dList& il, CGeEnt2dList& iu, CGeEnt2d* l, CGeEnt2d* u, CPath4AxisNodeList& nodes) {
  // With inserted elements on one face only, the other face's point stays at the end of its base
  // element, so the wire pivots there while it follows the inserted run.
  if (il.IsEmpty()) {
    for (POSITION pos = iu.GetHeadPosition(); pos != nullptr;) AddNode(nodes, EntEndPoint(iu.GetNext(pos)), EntEndPoint(l));
  } else if (iu.IsEmpty()) {
    for (POSITION pos = il.GetHeadPosition(); pos != nullptr;) AddNode(nodes, EntEndPoint(u), EntEndPoint(il.GetNext(pos)));
  } else if (il.GetCount() == iu.GetCount()) {
    POSITION pu = iu.GetHeadPosition();
    for (POSITION pl = il.GetHeadPosition(); pl != nullptr;) AddNode(nodes, EntEndPoint(iu.GetNext(pu)), EntEndPoint(il.GetNext(pl)));
  } else {
    // Runs of unequal count are paired at the length fractions of both. Each point list gets one
    // point per merged fraction, which is why the two can be walked in step.
    CPoint2dPtrList pl(10), pu(10);
    CAcDbPath4AxisHelper::Calc_MatchPoints_ByLength(il, pl, iu, pu);
    if (pl.GetCount() == pu.GetCount()) {
      POSITION a = pu.GetHeadPosition();
      for (POSITION b = pl.GetHeadPosition(); b != nullptr;) {
        const AcGePoint2d* up = pu.GetNext(a);
        AddNode(nodes, *up, *pl.GetNext(b));
      }
    }
    // The nodes were built from the point values, so the point lists are still owned here and have
    // to be freed.
    DeleteList_Point2d(pl);
    DeleteList_Point2d(pu);
  }
}


double ChainLength(CGeEnt2dList& chain) {
  double total = 0.0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) total += chain.GetNext(pos)->GetLength();
  return total;
}

// The points at the merged fractions along one chain.
void PointsAtFractions(CGeEnt2dList& chain, const std::vector<double>& merged, CPoint2dPtrList& out) {
  // Here p and q are the fractions of the whole chain at which the current element starts and
  // ends. With lengths 10 and 30, fraction 0.5 falls on the second element (p = 0.25, q = 1), and
  // its local parameter is 0.25 * 40 / 30 = 0.333.
  const double total = ChainLength(chain);
  double p = 0.0;
  size_t next = 0;
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    const double len = e->GetLength();
    // A chain of no length gets q = 1, so the fractions up to 1 all land on its first element, at
    // local parameter 1, and nothing is divided by zero.
    const double q = total > 0.0 ? p + len / total : 1.0;
    // The last element takes whatever fractions are left, because the summed q may round to just
    // below 1. Without this the final point could be lost and the two chains would give different
    // point counts.
    while (next < merged.size() && (merged[next] <= q || (pos == nullptr))) {
      const double local = len > 0.0 ? (merged[next] - p) * total / len : 1.0;
      double x, y;
      e->GetPtAtParam(x, y, local);
      out.AddTail(new AcGePoint2d(x, y));
      ++next;
    }
    p = q;
  }
}
}  // namespace

bool CAcDbPath4AxisHelper::Calc_PathNode(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes) {
  if (m_nPathType == kTaperDifferentContour)
    Calc_PathNode_NumDiffer(btm, top, nodes);
  else
    Calc_PathNode_ById(btm, top, nodes);
  return true;
}

bool CAcDbPath4AxisHelper::Calc_PathNode_NumDiffer(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes) {
  if (btm.IsEmpty() || top.IsEmpty()) return false;
  // Elements are paired one to one here, so unequal counts are reported to the user and refused
  // before any node is added.
  if (btm.GetCount() != top.GetCount()) {
    AfxMessageBox(kTaperNumDiffer);
    return false;
  }
  return Calc_PathNode_ById(btm, top, nodes);
}

// The first node joins the two start points, and each pair of base elements then adds a node at
// its ends, so three plain pairs give four nodes. Elements inserted after a base element are
// paired before the next base pair is read, which keeps the nodes in path order. The walk ends as
// soon as either chain runs out.
bool CAcDbPath4AxisHelper::Calc_PathNode_ById(CGeEnt2dList& btm, CGeEnt2dList& top, CPath4AxisNodeList& nodes) {
  if (btm.IsEmpty() || top.IsEmpty()) return false;
  AddNode(nodes, EntStartPoint(top.GetHead()), EntStartPoint(btm.GetHead()));
  POSITION pb = btm.GetHeadPosition(), pt = top.GetHeadPosition();
  CGeEnt2dList il(10), iu(10);
  while (pb != nullptr && pt != nullptr) {
    CGeEnt2d* l = btm.GetNext(pb);
    CGeEnt2d* u = top.GetNext(pt);
    AddNode(nodes, EntEndPoint(u), EntEndPoint(l));
    Take_InsertedRun(btm, pb, il);
    Take_InsertedRun(top, pt, iu);
    if (!il.IsEmpty() || !iu.IsEmpty()) PairInserted(il, iu, l, u, nodes);
    // The runs only borrow the chains' elements.
    il.RemoveAll();
    iu.RemoveAll();
  }
  return true;
}

// Both chains are sampled at the union of their element fractions, so the outputs have equal
// counts and points of the same index lie at the same share of each length. The points are
// allocated for the caller, who frees them. An empty chain leaves both outputs untouched.
void CAcDbPath4AxisHelper::Calc_MatchPoints_ByLength(CGeEnt2dList& a, CPoint2dPtrList& ptsA, CGeEnt2dList& b,
                                                     CPoint2dPtrList& ptsB) {
  if (a.IsEmpty() || b.IsEmpty()) return;
  CDoublePtrList fa(10), fb(10);
  Calc_ChainFractions(a, fa);
  Calc_ChainFractions(b, fb);
  const std::vector<double> merged = Merge_Fractions(fa, fb);
  DeleteList_Double(fa);
  DeleteList_Double(fb);
  PointsAtFractions(a, merged, ptsA);
  PointsAtFractions(b, merged, ptsB);
}

// A number that is not a multiple of 100 marks an inserted element. With numbers 200, 201, 202,
// 300 and pos just past 200, the run gets 201 and 202 and pos stops at 300, ready for the next
// base pair.
void CAcDbPath4AxisHelper::Take_InsertedRun(CGeEnt2dList& chain, POSITION& pos, CGeEnt2dList& run) {
  while (pos != nullptr && chain.GetAt(pos)->m_nID % 100 != 0) run.AddTail(chain.GetNext(pos));
}

std::vector<double> CAcDbPath4AxisHelper::Merge_Fractions(CDoublePtrList& fa, CDoublePtrList& fb, double tol) {
  std::vector<double> a, b;
  for (POSITION pos = fa.GetHeadPosition(); pos != nullptr;) a.push_back(*fa.GetNext(pos));
  for (POSITION pos = fb.GetHeadPosition(); pos != nullptr;) b.push_back(*fb.GetNext(pos));
  return Merge_Fractions(a, b, tol);
}

// Both inputs must be ascending. Values within tol of each other count as one, and the value from
// a is kept: {0.5, 1} and {0.25, 0.5, 1} give {0.25, 0.5, 1}.
std::vector<double> CAcDbPath4AxisHelper::Merge_Fractions(const std::vector<double>& a, const std::vector<double>& b,
                                                          double tol) {
  std::vector<double> merged;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::fabs(a[i] - b[j]) <= tol) {
      merged.push_back(a[i++]);
      ++j;
    } else if (a[i] < b[j]) {
      merged.push_back(a[i++]);
    } else {
      merged.push_back(b[j++]);
    }
  }
  // At most one of the inputs still has values here, and they are larger than those already
  // merged, so appending keeps the order.
  merged.insert(merged.end(), a.begin() + static_cast<long>(i), a.end());
  merged.insert(merged.end(), b.begin() + static_cast<long>(j), b.end());
  return merged;
}

void CAcDbPath4AxisHelper::Match_ByLength(CGeEnt2dList& a, CGeEnt2dList& b) {
  if (a.IsEmpty() || b.IsEmpty()) return;
  CPoint2dPtrList pa(10), pb(10);
  Calc_MatchPoints_ByLength(a, pa, b, pb);
  Calc_BreakEntByPyList(a, pa);
  Calc_BreakEntByPyList(b, pb);
  DeleteList_Point2d(pa);
  DeleteList_Point2d(pb);
}

// The fractions are those at which pieces end: the start, 0, is left out and the last is exactly
// 1. A line needs only its end. Another kind of element, or an arc without a positive radius, adds
// nothing.
void CAcDbPath4AxisHelper::Calc_EntFractions(CGeEnt2d* e, CDoublePtrList& fractions) {
  if (e == nullptr) return;
  if (e->m_nType == GE_KIND_LINE) {
    fractions.AddTail(new double(1.0));
    return;
  }
  if (e->m_nType != GE_KIND_ARC) return;
  const double r = static_cast<CGeArc2d*>(e)->m_dRadius;
  if (r <= 0.0) return;
  const double ratio = std::fabs(0.0001 / r);
  // This is the angle whose chord strays 0.0001 from the arc. For radius 10 it is about 0.00894, a
  // step of 0.0894 along the arc, so a quarter circle of length 15.708 gets 176 pieces. Capping
  // the ratio at 2 keeps the argument of acos at -1 or above.
  const double stepAngle = 2.0 * std::acos(1.0 - std::min(ratio, 2.0));
  double step = stepAngle * r;
  // The floor on the step limits the piece count on tiny arcs; it takes over at radii below about
  // 0.03.
  if (step < 0.005) step = 0.005;
  int n = static_cast<int>(std::ceil(e->GetLength() / step));
  if (n < 1) n = 1;
  for (int i = 1; i <= n; ++i) fractions.AddTail(new double(static_cast<double>(i) / n));
}

// A line of no length stands in for an element the other face has and this one lacks. The caller
// owns it.
CGeEnt2d* CAcDbPath4AxisHelper::Make_PlaceholderPoint(const AcGePoint2d& pt) {
  CGeEnt2d* e = Make_Line2d(pt, pt);
  e->m_bIsPoint = 1;
  e->m_nStartCornerNum = -1;
  e->m_nEndCornerNum = -1;
  return e;
}

namespace {
// Splits the first element on which the point lies strictly inside, searching from pos; pos
// moves to the element that starts at the point (or to the element the point ends).
void InsertSyncPoint(CGeEnt2dList& chain, POSITION& pos, const AcGePoint2d& pt) {
  // The search starts at pos, not at the head, so successive sync points must follow the order of
  // the chain. A point that lies on no element leaves both the chain and pos as they were.
  for (POSITION at = pos; at != nullptr;) {
    POSITION here = at;
    CGeEnt2d* e = chain.GetNext(at);
    int code = 0;
    if (!CAcDbPath4AxisHelper::Judge_PtOnEnt(pt.x, pt.y, e, code)) continue;
    if (code == 2) {
      CPoint2dPtrList one(10);
      AcGePoint2d p = pt;
      // The list holds the address of a local, so it must not go through DeleteList_Point2d.
      one.AddTail(&p);
      CGeEnt2dList pieces(10);
      CAcDbPath4AxisHelper::BreakEntAtPoints(e, one, pieces);
      pos = chain.InsertAfter(here, pieces.RemoveHead());
    } else {
      pos = here;
    }
    return;
  }
}

// Moves the elements up to the sync point at chain position `where` (0 start, 1 end) into seg.
void TakeSegment(CGeEnt2dList& chain, double where, const AcGePoint2d& pt, CGeEnt2dList& seg) {
  // A sync point at the chain's start takes no elements, and the empty segment is later filled
  // with placeholders.
  if (std::fabs(where) <= 0.0001) return;
  // At the chain's end the rest is taken without comparing points. On a closed contour the head
  // starts at that same point, and the comparison would stop the loop before it took anything.
  const bool toEnd = std::fabs(where - 1.0) <= 0.0001;
  while (!chain.IsEmpty()) {
    if (!toEnd && CAcDbPath4AxisHelper::GetDist2d(EntStartPoint(chain.GetHead()), pt) <= 0.0001) break;
    seg.AddTail(chain.RemoveHead());
  }
}

// Equal element counts on both segments, then both onto their result lists.
void BalanceSegments(CGeEnt2dList& segB, CGeEnt2dList& segT, const AcGePoint2d& ptB, const AcGePoint2d& ptT,
                     CGeEnt2dList& outB, CGeEnt2dList& outT) {
  // Equal counts pass through unchanged, even where the lengths differ. If one side is empty, it
  // gets a placeholder at its sync point for each element opposite, so the wire turns about that
  // point.
  if (segB.GetCount() != segT.GetCount()) {
    if (segB.IsEmpty()) {
      for (int i = 0; i < segT.GetCount(); ++i) segB.AddTail(CAcDbPath4AxisHelper::Make_PlaceholderPoint(ptB));
    } else if (segT.IsEmpty()) {
      for (int i = 0; i < segB.GetCount(); ++i) segT.AddTail(CAcDbPath4AxisHelper::Make_PlaceholderPoint(ptT));
    } else {
      CAcDbPath4AxisHelper::Match_ByLength(segB, segT);
    }
  }
  MoveEntList(segB, outB);
  MoveEntList(segT, outT);
}
}  // namespace

bool CAcDbPath4AxisHelper::Match_BySyncLine(CGeEnt2dList& btm, CGeEnt2dList& top, CSyncLinePtrList& lines) {
  if (btm.IsEmpty() || top.IsEmpty()) return false;
  CAcDbPath4AxisNew* p = m_pPath;
  if (lines.IsEmpty()) {
    if (p->m_bDifferentContour_MatchByLength) {
      Match_ByLength(btm, top);
    } else if (btm.GetCount() != top.GetCount()) {
      // A whole circle has no corners of its own to match, so it is rebuilt from the other chain.
      // Two circles are both cut at thirds, each in its own direction.
      const bool circleB = p->m_bWholeCircle_Btm, circleT = p->m_bWholeCircle_Top;
      if (circleB && !circleT) {
        Rebuild_WholeCircleByChain(btm, p->m_listCurveLower, p->m_listCurveLowerDir, top);
      } else if (circleT && !circleB) {
        Rebuild_WholeCircleByChain(top, p->m_listCurveUpper, p->m_listCurveUpperDir, btm);
      } else if (circleB && circleT) {
        CDoublePtrList thirds(10);
        for (double f : {1.0 / 3.0, 2.0 / 3.0, 1.0}) thirds.AddTail(new double(f));
        Rebuild_WholeCircleByFraction(btm, p->m_listCurveLower, p->m_listCurveLowerDir, thirds,
                                      p->m_bDifferentContour_Btm_ClockWise);
        Rebuild_WholeCircleByFraction(top, p->m_listCurveUpper, p->m_listCurveUpperDir, thirds,
                                      p->m_bDifferentContour_Top_ClockWise);
        DeleteList_Double(thirds);
      } else {
        Match_ByLength(btm, top);
      }
    }
    return true;
  }
  const auto lowerOf = [](const CSyncLine* s) { return AcGePoint2d(s->m_ptLower[0], s->m_ptLower[1]); };
  const auto upperOf = [](const CSyncLine* s) { return AcGePoint2d(s->m_ptUpper[0], s->m_ptUpper[1]); };
  // All sync points are cut in before any segment is taken. The positions ib and it point into the
  // chains, and TakeSegment removes elements from the head, which could invalidate them.
  POSITION ib = btm.GetHeadPosition(), it = top.GetHeadPosition();
  for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
    const CSyncLine* s = lines.GetNext(pos);
    InsertSyncPoint(btm, ib, lowerOf(s));
    InsertSyncPoint(top, it, upperOf(s));
  }
  CGeEnt2dList outB(10), outT(10);
  AcGePoint2d lastB, lastT;
  for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
    const CSyncLine* s = lines.GetNext(pos);
    CGeEnt2dList segB(10), segT(10);
    lastB = lowerOf(s);
    lastT = upperOf(s);
    TakeSegment(btm, s->m_doParam1, lastB, segB);
    TakeSegment(top, s->m_doParam2, lastT, segT);
    BalanceSegments(segB, segT, lastB, lastT, outB, outT);
  }
  // What remains after the last sync line forms the closing segment; if one side has nothing left,
  // its placeholders stand at the last sync point.
  BalanceSegments(btm, top, lastB, lastT, outB, outT);
  MoveEntList(outB, btm);
  MoveEntList(outT, top);
  return true;
}

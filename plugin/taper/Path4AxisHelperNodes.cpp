// CAcDbPath4AxisHelper: the wire positions of a pass from a matched lower and upper element
// chain. Lines need their end points only; arcs are sampled so that the wire follows them within
// 0.0001 mm; the elements the offset engine inserted after a base element are paired run by run.
#include <cmath>
#include <vector>

#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperArcPairing.h"

namespace {

AcGePoint2d PointAt(CGeEnt2d* e, double f) {
  double x, y;
  e->GetPtAtParam(x, y, f);
  return AcGePoint2d(x, y);
}

void Add(const AcGePoint2d& btm, const AcGePoint2d& top, double h, CTrack4AxisNodeList& nodes) {
  CAcDbPath4AxisHelper::AddTrackNode(btm.x, btm.y, top.x, top.y, h, nodes);
}

// One face stands still at `still` while the other (the lower one when lowerMoves) goes along the
// run, sampled as an element of a pass is.
void AddPivotRun(CGeEnt2dList& run, bool lowerMoves, const AcGePoint2d& still, double h, CTrack4AxisNodeList& nodes) {
  for (POSITION pos = run.GetHeadPosition(); pos != nullptr;) {
    CPoint2dPtrList samples(10);
    CAcDbPath4AxisHelper::Calc_EntSamplePoints(run.GetNext(pos), samples);
    for (POSITION q = samples.GetHeadPosition(); q != nullptr;) {
      const AcGePoint2d& p = *samples.GetNext(q);
      Add(lowerMoves ? p : still, lowerMoves ? still : p, h, nodes);
    }
    DeleteList_Point2d(samples);
  }
}

// The arc as the angle pairing takes it.
TaperArc ArcOf(CGeEnt2d* e) {
  const CGeArc2d* a = static_cast<CGeArc2d*>(e);
  TaperArc arc;
  arc.centre = a->m_ptCenter;
  arc.radius = a->m_dRadius;
  arc.from = EntStartPoint(e);
  arc.to = EntEndPoint(e);
  arc.ccw = a->m_bDir != 0;
  return arc;
}

// A line element as the angle pairing takes it; false for another element or none.
bool LineOf(CGeEnt2d* e, TaperLine& line) {
  if (e == nullptr || e->m_nType != GE_KIND_LINE) return false;
  line.from = EntStartPoint(e);
  line.to = EntEndPoint(e);
  return true;
}

// Whether a chain ends where it starts.
bool ChainClosed(CGeEnt2dList& chain) {
  return !chain.IsEmpty() && EntStartPoint(chain.GetHead()).distanceTo(EntEndPoint(chain.GetTail())) < 1e-6;
}

// The lower arc l and the upper one u paired by angle (the wire outside them, on wireSide of
// their way), with the lines before them (lastL, lastU: the elements gone along last) and after
// them (nextL, nextU): the nodes' last one, their pair at the arcs' start, moved where a fan
// starts there, and theirs after it added. False, nothing changed, where they are not concentric
// arcs with the wire outside or the pairing cannot be made.
bool PairArcsByAngle(CGeEnt2d* l, CGeEnt2d* u, CGeEnt2d* lastL, CGeEnt2d* lastU, CGeEnt2d* nextL, CGeEnt2d* nextU,
                     int wireSide, double h, CTrack4AxisNodeList& nodes, std::vector<TaperFacePair>& made,
                     std::vector<AcGePoint2d>* fanStops) {
  made.clear();
  if (wireSide == 0 || l->m_nType != GE_KIND_ARC || u->m_nType != GE_KIND_ARC || nodes.IsEmpty()) return false;
  const TaperArc btm = ArcOf(l), top = ArcOf(u);
  if ((wireSide > 0) != btm.ccw) return false;
  TaperLine lines[4];
  const bool has[4] = {LineOf(lastU, lines[0]), LineOf(lastL, lines[1]), LineOf(nextU, lines[2]), LineOf(nextL, lines[3])};
  CAcDbTrack4AxisNode* tail = nodes.GetTail();
  TaperFacePair start{AcGePoint2d(tail->m_ptUpper.x, tail->m_ptUpper.y), AcGePoint2d(tail->m_ptLower.x, tail->m_ptLower.y)};
  std::vector<TaperFan> fans;
  if (!PairTaperArcsByAngle(top, btm, has[0] ? &lines[0] : nullptr, has[1] ? &lines[1] : nullptr,
                            has[2] ? &lines[2] : nullptr, has[3] ? &lines[3] : nullptr, start, made, &fans))
    return false;
  if (fanStops != nullptr)
    for (const TaperFan& f : fans) fanStops->push_back(f.apex);
  tail->m_ptUpper = AcGePoint3d(start.top.x, start.top.y, h);
  tail->m_ptLower = AcGePoint3d(start.btm.x, start.btm.y, 0.0);
  for (const TaperFacePair& p : made) Add(p.btm, p.top, h, nodes);
  return true;
}

// Whether a's end is b's start.
bool Meets(CGeEnt2d* a, CGeEnt2d* b) { return EntEndPoint(a).distanceTo(EntStartPoint(b)) < 1e-6; }

// The element before pos's in the chain; none at its head.
CGeEnt2d* Before(CGeEnt2dList& chain, POSITION pos) {
  chain.GetPrev(pos);
  return pos != nullptr ? chain.GetAt(pos) : nullptr;
}

// The elements of the other part of the faces (split off from the chains btm and top) next to the
// chains' start (before: ending there on both faces) and end (after: starting there).
struct SplitNeighbours {
  CGeEnt2d *beforeL = nullptr, *beforeU = nullptr, *afterL = nullptr, *afterU = nullptr;
};

SplitNeighbours NeighboursOf(CGeEnt2dList& btm, CGeEnt2dList& top, CGeEnt2dList* ob, CGeEnt2dList* ot) {
  SplitNeighbours n;
  if (ob == nullptr || ot == nullptr || ob->IsEmpty() || ot->IsEmpty()) return n;
  if (Meets(ob->GetTail(), btm.GetHead()) && Meets(ot->GetTail(), top.GetHead())) {
    n.beforeL = ob->GetTail();
    n.beforeU = ot->GetTail();
  }
  if (Meets(btm.GetTail(), ob->GetHead()) && Meets(top.GetTail(), ot->GetHead())) {
    n.afterL = ob->GetHead();
    n.afterU = ot->GetHead();
  }
  return n;
}

// Base elements (none the offset inserted) that are arcs on both faces.
bool BaseArcs(CGeEnt2d* l, CGeEnt2d* u) {
  return l != nullptr && u != nullptr && l->m_nType == GE_KIND_ARC && u->m_nType == GE_KIND_ARC && l->m_nID % 100 == 0 &&
         u->m_nID % 100 == 0;
}

// The arcs l and u of the other part paired by angle as its own run pairs them, between the lines
// prevL/prevU and nextL/nextU: the pair it takes up at their start (moved where a fan starts there)
// and the one it leaves at their end. False where they are not paired by angle.
bool ArcPairEnds(CGeEnt2d* l, CGeEnt2d* u, CGeEnt2d* prevL, CGeEnt2d* prevU, CGeEnt2d* nextL, CGeEnt2d* nextU,
                 int wireSide, double h, TaperFacePair& first, TaperFacePair& last) {
  if (!BaseArcs(l, u)) return false;
  CTrack4AxisNodeList scratch(10);
  Add(EntStartPoint(l), EntStartPoint(u), h, scratch);
  std::vector<TaperFacePair> made;
  const bool paired = PairArcsByAngle(l, u, prevL, prevU, nextL, nextU, wireSide, h, scratch, made, nullptr) && !made.empty();
  if (paired) {
    const CAcDbTrack4AxisNode* head = scratch.GetHead();
    first = {AcGePoint2d(head->m_ptUpper.x, head->m_ptUpper.y), AcGePoint2d(head->m_ptLower.x, head->m_ptLower.y)};
    last = made.back();
  }
  for (POSITION pos = scratch.GetHeadPosition(); pos != nullptr;) delete scratch.GetNext(pos);
  return paired;
}

void SetPair(CAcDbTrack4AxisNode* node, const TaperFacePair& p, double h) {
  node->m_ptUpper = AcGePoint3d(p.top.x, p.top.y, h);
  node->m_ptLower = AcGePoint3d(p.btm.x, p.btm.y, 0.0);
}

}  // namespace

std::vector<double> CAcDbPath4AxisHelper::Calc_EntFractions(CGeEnt2d* e) {
  CDoublePtrList list(10);
  Calc_EntFractions(e, list);
  std::vector<double> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) out.push_back(*list.GetNext(pos));
  DeleteList_Double(list);
  return out;
}

POSITION CAcDbPath4AxisHelper::AddTrackNode(double bx, double by, double tx, double ty, double h,
                                            CTrack4AxisNodeList& nodes) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper = AcGePoint3d(tx, ty, h);
  n->m_ptLower = AcGePoint3d(bx, by, 0.0);
  return nodes.AddTail(n);
}

void CAcDbPath4AxisHelper::Calc_TrackNodeFromCurveList(const CCurvePtrList& btm, const CBoolPtrList& btmFlags,
                                                       const CCurvePtrList& top, const CBoolPtrList& topFlags, double h,
                                                       CTrack4AxisNodeList& nodes) {
  if (btm.GetCount() != btmFlags.GetCount() || top.GetCount() != topFlags.GetCount() || btm.IsEmpty()) return;
  if (m_nPathType <= 4 && top.GetCount() != btm.GetCount()) return;
  CGeEnt2dList lower(10), upper(10);
  Trans_CurveToEnt(lower, btm, btmFlags);
  Trans_CurveToEnt(upper, top, topFlags);
  Calc_TrackNodeFromEntList(lower, upper, h, nodes);
  DeleteList_Ent(lower);
  DeleteList_Ent(upper);
}

bool CAcDbPath4AxisHelper::Calc_TrackNodeFromEntList(CGeEnt2dList& btm, CGeEnt2dList& top, double h,
                                                     CTrack4AxisNodeList& nodes, bool followLost, int wireSide,
                                                     std::vector<AcGePoint2d>* fanStops, CGeEnt2dList* otherBtm,
                                                     CGeEnt2dList* otherTop) {
  if (btm.IsEmpty() || top.IsEmpty()) return false;
  Add(EntStartPoint(btm.GetHead()), EntStartPoint(top.GetHead()), h, nodes);
  const POSITION head = nodes.GetTailPosition();
  POSITION pb = btm.GetHeadPosition(), pt = top.GetHeadPosition();
  CGeEnt2dList il(10), iu(10);
  // The elements gone along last on each face; round a closed pair of chains the last ones, at a
  // split the other part's elements that end where these start.
  const bool closed = ChainClosed(btm) && ChainClosed(top);
  const SplitNeighbours split = closed ? SplitNeighbours{} : NeighboursOf(btm, top, otherBtm, otherTop);
  CGeEnt2d* lastL = closed ? btm.GetTail() : split.beforeL;
  CGeEnt2d* lastU = closed ? top.GetTail() : split.beforeU;
  // Where the other part ends with arcs paired by angle, its run leaves the wire at the fan's last
  // pair (a face at its apex on these chains' first line): these chains start from that pair.
  if (wireSide != 0 && split.beforeL != nullptr) {
    TaperFacePair first, last;
    // The elements before the other part's last arcs: its own, or, where the arcs are all it
    // holds, these chains' last ones where the other part starts.
    CGeEnt2d* prevL = Before(*otherBtm, otherBtm->GetTailPosition());
    CGeEnt2d* prevU = Before(*otherTop, otherTop->GetTailPosition());
    if (prevL == nullptr && prevU == nullptr && split.afterL != nullptr) {
      prevL = btm.GetTail();
      prevU = top.GetTail();
    }
    if (ArcPairEnds(split.beforeL, split.beforeU, prevL, prevU, btm.GetHead(), top.GetHead(), wireSide, h, first, last))
      SetPair(nodes.GetAt(head), last, h);
  }
  std::vector<TaperFacePair> made;
  while (pb != nullptr && pt != nullptr) {
    // A face's offset drops the elements it shrinks to nothing (a slot exactly as wide as the
    // wire's path loses its floor there): the other face's elements of those numbers, with what
    // the offset inserted after them, are gone along while this face stays where it lost them.
    const int nl = btm.GetAt(pb)->m_nID, nu = top.GetAt(pt)->m_nID;
    if (followLost && nl % 100 == 0 && nu % 100 == 0 && nl != nu) {
      const bool lowerMoves = nl < nu;
      CGeEnt2dList& chain = lowerMoves ? btm : top;
      POSITION& at = lowerMoves ? pb : pt;
      const AcGePoint2d still = EntStartPoint(lowerMoves ? top.GetAt(pt) : btm.GetAt(pb));
      CGeEnt2dList run(10);
      run.AddTail(chain.GetNext(at));
      Take_InsertedRun(chain, at, run);
      AddPivotRun(run, lowerMoves, still, h, nodes);
      (lowerMoves ? lastL : lastU) = run.GetTail();
      run.RemoveAll();
      continue;
    }
    CGeEnt2d* l = btm.GetNext(pb);
    CGeEnt2d* u = top.GetNext(pt);
    CGeEnt2d* nextL = pb != nullptr ? btm.GetAt(pb) : (closed ? btm.GetHead() : split.afterL);
    CGeEnt2d* nextU = pt != nullptr ? top.GetAt(pt) : (closed ? top.GetHead() : split.afterU);
    if (PairArcsByAngle(l, u, lastL, lastU, nextL, nextU, wireSide, h, nodes, made, fanStops)) {
      // A fan at the closed chains' start: their first pair stands where the last one does.
      if (closed && pb == nullptr && pt == nullptr) {
        CAcDbTrack4AxisNode* first = nodes.GetAt(head);
        first->m_ptUpper = AcGePoint3d(made.back().top.x, made.back().top.y, h);
        first->m_ptLower = AcGePoint3d(made.back().btm.x, made.back().btm.y, 0.0);
      }
    } else {
      Calc_TrackNodeFromEntPair(l, u, h, nodes);
    }
    lastL = l;
    lastU = u;
    Take_InsertedRun(btm, pb, il);
    Take_InsertedRun(top, pt, iu);
    if (!il.IsEmpty()) lastL = il.GetTail();
    if (!iu.IsEmpty()) lastU = iu.GetTail();
    if (!il.IsEmpty() || !iu.IsEmpty()) Calc_TrackNodeFromInserted(l, il, u, iu, h, nodes);
    // The runs only borrow the chains' elements.
    il.RemoveAll();
    iu.RemoveAll();
  }
  // Where the other part starts with arcs paired by angle and a fan at their start stands on these
  // chains' last line, its run takes the wire up at the fan's first pair: these chains end there.
  if (wireSide != 0 && split.afterL != nullptr) {
    TaperFacePair first, last;
    POSITION ob = otherBtm->GetHeadPosition(), ot = otherTop->GetHeadPosition();
    otherBtm->GetNext(ob);
    otherTop->GetNext(ot);
    // The elements after the other part's first arcs: its own, or these chains' first ones.
    CGeEnt2d* nextL = ob != nullptr ? otherBtm->GetAt(ob) : (split.beforeL != nullptr ? btm.GetHead() : nullptr);
    CGeEnt2d* nextU = ot != nullptr ? otherTop->GetAt(ot) : (split.beforeU != nullptr ? top.GetHead() : nullptr);
    if (ArcPairEnds(split.afterL, split.afterU, btm.GetTail(), top.GetTail(), nextL, nextU, wireSide, h, first, last))
      SetPair(nodes.GetTail(), first, h);
  }
  return true;
}

bool CAcDbPath4AxisHelper::Calc_TrackNodeFromEntPair(CGeEnt2d* l, CGeEnt2d* u, double h, CTrack4AxisNodeList& nodes,
                                                     double mergeTol) {
  if (l == nullptr || u == nullptr) return false;
  const bool lArc = l->m_nType == GE_KIND_ARC, uArc = u->m_nType == GE_KIND_ARC;
  const bool lKnown = lArc || l->m_nType == GE_KIND_LINE, uKnown = uArc || u->m_nType == GE_KIND_LINE;
  std::vector<double> fractions;
  if (lKnown && uKnown && lArc && uArc) {
    CDoublePtrList fl(10), fu(10);
    Calc_EntFractions(l, fl);
    Calc_EntFractions(u, fu);
    fractions = Merge_Fractions(fl, fu, mergeTol);
    DeleteList_Double(fl);
    DeleteList_Double(fu);
  } else if (lKnown && uKnown && uArc) {
    fractions = Calc_EntFractions(u);
  } else if (lKnown && uKnown && lArc) {
    fractions = Calc_EntFractions(l);
  }
  if (fractions.empty()) {
    Add(EntEndPoint(l), EntEndPoint(u), h, nodes);
    return true;
  }
  for (double f : fractions) Add(PointAt(l, f), PointAt(u, f), h, nodes);
  return true;
}

void CAcDbPath4AxisHelper::Calc_TrackNodeFromInserted(CGeEnt2d* l, CGeEnt2dList& il, CGeEnt2d* u,
                                                      CGeEnt2dList& iu, double h, CTrack4AxisNodeList& nodes) {
  CPoint2dPtrList pl(10), pu(10);
  if (il.IsEmpty() && iu.IsEmpty()) return;
  if (il.IsEmpty() || iu.IsEmpty()) {
    // One face pivots at its base element's end while the other follows its inserted run.
    const bool lowerMoves = !il.IsEmpty();
    CGeEnt2dList& run = lowerMoves ? il : iu;
    const AcGePoint2d still = lowerMoves ? EntEndPoint(u) : EntEndPoint(l);
    AddPivotRun(run, lowerMoves, still, h, nodes);
  } else if (il.GetCount() == iu.GetCount()) {
    POSITION pos = iu.GetHeadPosition();
    for (POSITION a = il.GetHeadPosition(); a != nullptr;) Calc_TrackNodeFromEntPair(il.GetNext(a), iu.GetNext(pos), h, nodes);
  } else {
    Calc_MatchPoints_ByLength(il, pl, iu, pu);
    Calc_TrackNodeFromPointLists(pl, pu, h, nodes);
  }
  DeleteList_Point2d(pl);
  DeleteList_Point2d(pu);
}

bool CAcDbPath4AxisHelper::Calc_TrackNodeFromPointLists(CPoint2dPtrList& btm, CPoint2dPtrList& top, double h,
                                                        CTrack4AxisNodeList& nodes) {
  if (btm.IsEmpty() || btm.GetCount() != top.GetCount()) return false;
  POSITION pt = top.GetHeadPosition();
  for (POSITION pb = btm.GetHeadPosition(); pb != nullptr;) {
    const AcGePoint2d* b = btm.GetNext(pb);
    Add(*b, *top.GetNext(pt), h, nodes);
  }
  return true;
}

void CAcDbPath4AxisHelper::Calc_EntSamplePoints(CGeEnt2d* e, CPoint2dPtrList& points) {
  for (double f : Calc_EntFractions(e)) points.AddTail(new AcGePoint2d(PointAt(e, f)));
}

void CAcDbPath4AxisHelper::AppendReversedNodes(CAcDbTrack4Axis* pass) {
  if (pass != nullptr) CCmdCreatePath4Axis::Append_ReverseTrackNodes(pass);
}

void CAcDbPath4AxisHelper::CopyTrackNode(const CAcDbTrack4AxisNode* src, CAcDbTrack4AxisNode* dst) {
  if (src != nullptr && dst != nullptr) *dst = *src;
}

void CAcDbPath4AxisHelper::MoveTrackNodeList(CTrack4AxisNodeList& nodes, double dx, double dy) {
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) MoveTrackNode(nodes.GetNext(pos), dx, dy);
}

void CAcDbPath4AxisHelper::MoveTrackNode(CAcDbTrack4AxisNode* node, double dx, double dy) {
  node->m_ptUpper.x += dx;
  node->m_ptUpper.y += dy;
  node->m_ptLower.x += dx;
  node->m_ptLower.y += dy;
}

// CTaperNodeGenerator: the track nodes of one cut from its top and bottom part lists, by the
// recorded node parameters of corresponding elements (runs of inserted corner elements paired as
// groups or pivoting about one point) or by length parameters along two contours of different
// element counts. Nodes before the step point go into one list, nodes from it on into another.
#include <cmath>

#include "plugin/core/ListRelease.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/GeEntEnds.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperNodeGenerator.h"

namespace {

AcGePoint2d PointAt(CGeEnt2d* e, double f) {
  double x = 0.0, y = 0.0;
  e->GetPtAtParam(x, y, f);
  return AcGePoint2d(x, y);
}

// An element the offset inserted at a corner; byIdOnly also takes one marked degenerate.
bool IsInserted(const CGeEnt2d* e, bool byIdOnly) { return e->m_nID % 100 != 0 && (byIdOnly || e->m_bError == 0); }

CGeEnt2d* NextOf(CGeEnt2dList& list, POSITION& pos) { return pos == nullptr ? nullptr : list.GetNext(pos); }

// Moves the run of inserted elements starting at x into the group; x ends on the first base
// element after it (none when the list ends).
void Gather(CGeEnt2d*& x, CGeEnt2dList& list, POSITION& pos, CGeEnt2dList& group, bool byIdOnly) {
  while (x != nullptr && IsInserted(x, byIdOnly)) {
    group.AddTail(x);
    x = NextOf(list, pos);
  }
}

}  // namespace

CAcDbTrack4AxisNode* CTaperNodeGenerator::Set_TrackNode(CAcDbTrack4AxisNode* node, const AcGePoint2d& top,
                                                        const AcGePoint2d& btm) const {
  node->m_ptUpper = AcGePoint3d(top.x, top.y, std::fabs(m_cmd.m_doh));
  node->m_ptLower = AcGePoint3d(btm.x, btm.y, 0.0);
  return node;
}

void CTaperNodeGenerator::Append_StartNode(CGeEnt2dList& top, CGeEnt2dList& btm, CTrack4AxisNodeList& nodes) const {
  if (top.IsEmpty() || btm.IsEmpty()) return;
  nodes.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, EntStartPoint(top.GetHead()), EntStartPoint(btm.GetHead())));
}

void CTaperNodeGenerator::Append_NodesAtParams(CGeEnt2d* top, CGeEnt2d* btm, int n, const std::vector<double>& params,
                                               size_t& pos, CTrack4AxisNodeList& nodes) const {
  if (top == nullptr || btm == nullptr || n <= 0) return;
  for (int i = 0; i < n && pos < params.size(); ++i, ++pos) {
    const double r = params[pos];
    nodes.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, PointAt(top, r), PointAt(btm, r)));
  }
}

void CTaperNodeGenerator::PairGathered(CGeEnt2dList& gt, CGeEnt2dList& gb, CGeEnt2d* x, CGeEnt2d* y,
                                       CTrack4AxisNodeList& nodes) const {
  if (!gt.IsEmpty() && !gb.IsEmpty()) {
    Pair_EntGroups(gt, gb, nodes);
  } else if (!gb.IsEmpty() && x != nullptr) {
    // The top pivots at the start of its next base element while the bottom follows its run.
    Pair_GroupWithPoint(gb, EntStartPoint(x), true, nodes);
  } else if (!gt.IsEmpty() && y != nullptr) {
    Pair_GroupWithPoint(gt, EntStartPoint(y), false, nodes);
  }
  // The groups only borrow the part lists' elements.
  gt.RemoveAll();
  gb.RemoveAll();
}

bool CTaperNodeGenerator::Calc_TrackNode_ByParam(CGeEnt2dList& ref, CIntPtrList& counts, CDoublePtrList& params,
                                                 CGeEnt2dList& topMain, CGeEnt2dList& topStep, CGeEnt2dList& btmMain,
                                                 CGeEnt2dList& btmStep, CTrack4AxisNodeList& n1,
                                                 CTrack4AxisNodeList& n2, const CTaperStepPoint& sp) {
  const int k = sp.m_pEnt == nullptr ? 9999999 : sp.m_nId;
  std::vector<double> p;
  for (POSITION pos = params.GetHeadPosition(); pos != nullptr;) p.push_back(*params.GetNext(pos));
  size_t pp = 0;
  POSITION pr = ref.GetHeadPosition(), pc = counts.GetHeadPosition();
  POSITION ptm = topMain.GetHeadPosition(), pts = topStep.GetHeadPosition();
  POSITION pbm = btmMain.GetHeadPosition(), pbs = btmStep.GetHeadPosition();
  CGeEnt2dList gt(10), gb(10);
  // One element pair of a part with its gathered runs in front and its nodes at the parameters.
  auto pairNext = [&](CGeEnt2dList& tl, POSITION& tp, CGeEnt2dList& bl, POSITION& bp, int n,
                      const std::vector<double>& values, size_t& at, CTrack4AxisNodeList& out, bool btmByIdOnly) {
    CGeEnt2d* x = NextOf(tl, tp);
    CGeEnt2d* y = NextOf(bl, bp);
    Gather(x, tl, tp, gt, false);
    Gather(y, bl, bp, gb, btmByIdOnly);
    PairGathered(gt, gb, x, y, out);
    Append_NodesAtParams(x, y, n, values, at, out);
  };
  while (pr != nullptr && pc != nullptr) {
    const CGeEnt2d* e = ref.GetNext(pr);
    const int n = *counts.GetNext(pc);
    if (e->m_nID < k) {
      if (ptm == nullptr || pbm == nullptr) break;
      pairNext(topMain, ptm, btmMain, pbm, n, p, pp, n1, false);
    } else if (e->m_nID > k) {
      if (pts == nullptr || pbs == nullptr) break;
      pairNext(topStep, pts, btmStep, pbs, n, p, pp, n2, false);
    } else {
      // The step element: its parameters split at the step point into the two parts.
      const double len = sp.m_pEnt->GetLength();
      const double t = len > 0.0 ? sp.m_doDist / len : 0.0;
      std::vector<double> before, after{0.0};
      for (int i = 0; i < n && pp < p.size(); ++i, ++pp) {
        const double r = p[pp];
        if (r <= t) {
          before.push_back(r / t);
        } else {
          after.push_back((r - t) / (1.0 - t));
        }
      }
      if (t > 0.0001 && (before.empty() || before.back() <= 0.9999)) before.push_back(1.0);
      size_t at = 0;
      pairNext(topMain, ptm, btmMain, pbm, static_cast<int>(before.size()), before, at, n1, true);
      at = 0;
      CGeEnt2d* x = NextOf(topStep, pts);
      CGeEnt2d* y = NextOf(btmStep, pbs);
      Append_NodesAtParams(x, y, static_cast<int>(after.size()), after, at, n2);
    }
  }
  return true;
}

bool CTaperNodeGenerator::Calc_TrackNode_ByLength(CGeEnt2dList& refTop, CGeEnt2dList& offTop, double lenTop,
                                                  CGeEnt2dList& refBtm, CGeEnt2dList& offBtm, double lenBtm, double L,
                                                  CDoublePtrList& params, CTrack4AxisNodeList& n1,
                                                  CTrack4AxisNodeList& n2) const {
  if (refTop.IsEmpty() || refBtm.IsEmpty() || offTop.IsEmpty() || offBtm.IsEmpty() || lenTop <= 0.0 || lenBtm <= 0.0)
    return false;
  // Without a step every parameter lies before it.
  const double t = L > 0.0001 ? 1.0 - L / lenTop : 2.0;
  // One surface's walk: the reference element's parameter range [s, e] and its offset element.
  struct Walk {
    CGeEnt2dList& ref;
    CGeEnt2dList& off;
    double total;
    POSITION pr, po;
    double s, e;
    CGeEnt2d* x;
    bool Start() {
      pr = ref.GetHeadPosition();
      po = off.GetHeadPosition();
      s = 0.0;
      e = ref.GetNext(pr)->GetLength() / total;
      x = off.GetNext(po);
      return true;
    }
    // Moves on while p lies past the element (false when either list ends).
    bool Reach(double p) {
      while (p > e + 1e-9) {
        if (pr == nullptr || po == nullptr) return false;
        s = e;
        e += ref.GetNext(pr)->GetLength() / total;
        x = off.GetNext(po);
      }
      return true;
    }
    AcGePoint2d Point(double p) const { return PointAt(x, e - s > 0.0 ? (p - s) / (e - s) : 1.0); }
  };
  Walk top{refTop, offTop, lenTop, nullptr, nullptr, 0.0, 0.0, nullptr};
  Walk btm{refBtm, offBtm, lenBtm, nullptr, nullptr, 0.0, 0.0, nullptr};
  std::vector<AcGePoint2d> pt1, pb1, pt2, pb2;
  bool first = true;
  for (POSITION pos = params.GetHeadPosition(); pos != nullptr;) {
    const double p = *params.GetNext(pos);
    if (first) {
      first = false;
      top.Start();
      btm.Start();
      CTrack4AxisNodeList& open = 0.0 < t ? n1 : n2;
      open.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, EntStartPoint(top.x), EntStartPoint(btm.x)));
    }
    if (!top.Reach(p) || !btm.Reach(p)) break;
    const AcGePoint2d a = top.Point(p), b = btm.Point(p);
    if (std::fabs(p - t) < 0.0001 || p < t) {
      pt1.push_back(a);
      pb1.push_back(b);
    }
    if (std::fabs(p - t) < 0.0001 || p > t) {
      pt2.push_back(a);
      pb2.push_back(b);
    }
  }
  if (pt1.size() != pb1.size() || pt2.size() != pb2.size()) return false;
  for (size_t i = 0; i < pt1.size(); ++i) n1.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, pt1[i], pb1[i]));
  for (size_t i = 0; i < pt2.size(); ++i) n2.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, pt2[i], pb2[i]));
  return true;
}

void CTaperNodeGenerator::Pair_Ents(CGeEnt2d* top, CGeEnt2d* btm, CTrack4AxisNodeList& nodes) const {
  CTrack4AxisNodeList made(10);
  CAcDbPath4AxisHelper::Calc_TrackNodeFromEntPair(btm, top, std::fabs(m_cmd.m_doh), made, 0.0001);
  MoveTrack4AxisNodeList(made, nodes);
}

void CTaperNodeGenerator::Pair_GroupWithPoint(CGeEnt2dList& group, const AcGePoint2d& fixed, bool fixedOnTop,
                                              CTrack4AxisNodeList& nodes) const {
  for (POSITION pos = group.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = group.GetNext(pos);
    for (double f : CAcDbPath4AxisHelper::Calc_EntFractions(e)) {
      const AcGePoint2d q = PointAt(e, f);
      nodes.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, fixedOnTop ? fixed : q, fixedOnTop ? q : fixed));
    }
  }
}

void CTaperNodeGenerator::Pair_EntGroups(CGeEnt2dList& top, CGeEnt2dList& btm, CTrack4AxisNodeList& nodes) const {
  if (top.GetCount() == btm.GetCount()) {
    POSITION pb = btm.GetHeadPosition();
    for (POSITION pt = top.GetHeadPosition(); pt != nullptr;) Pair_Ents(top.GetNext(pt), btm.GetNext(pb), nodes);
    return;
  }
  if (top.GetCount() > 5 || btm.GetCount() > 5) return;
  // Each group as one run: its elements' fractions placed on the run's length.
  struct Run {
    std::vector<CGeEnt2d*> ents;
    std::vector<double> start, end, all;
    explicit Run(CGeEnt2dList& list) {
      double total = 0.0;
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        ents.push_back(list.GetNext(pos));
        total += ents.back()->GetLength();
      }
      double sum = 0.0;
      for (size_t i = 0; i < ents.size(); ++i) {
        start.push_back(i == 0 ? 0.0 : end.back());
        sum += ents[i]->GetLength();
        end.push_back(i + 1 == ents.size() ? 1.0 : (total > 0.0 ? sum / total : 1.0));
        for (double v : CAcDbPath4AxisHelper::Calc_EntFractions(ents[i]))
          all.push_back(start[i] + v * (end[i] - start[i]));
      }
    }
    // The points of the run at the merged values; false when a value passes the last element.
    bool Points(const std::vector<double>& values, std::vector<AcGePoint2d>& out) const {
      size_t i = 0;
      for (double v : values) {
        while (i < ents.size() && v > end[i] + 1e-9) ++i;
        if (i >= ents.size()) return false;
        const double span = end[i] - start[i];
        out.push_back(PointAt(ents[i], span > 0.0 ? (v - start[i]) / span : 1.0));
      }
      return true;
    }
  };
  const Run u(top), v(btm);
  const std::vector<double> merged = Merge_Params(u.all, v.all);
  std::vector<AcGePoint2d> pu, pv;
  if (!u.Points(merged, pu) || !v.Points(merged, pv) || pu.size() != pv.size()) return;
  for (size_t i = 0; i < pu.size(); ++i) nodes.AddTail(Set_TrackNode(new CAcDbTrack4AxisNode, pu[i], pv[i]));
}

std::vector<double> CTaperNodeGenerator::Merge_Params(const std::vector<double>& a, const std::vector<double>& b) {
  return CAcDbPath4AxisHelper::Merge_Fractions(a, b, 0.0001);
}

int CTaperNodeGenerator::Test_PairEntGroups() const {
  constexpr double kPi = 3.14159265358979323846;
  CGeEnt2dList top, btm;
  auto arc = [](int id, double cx, double cy, double r, double a1, double a2, bool ccw) {
    CGeArc2d* e = CCurveHelper::NewArc2d(AcGePoint2d(cx, cy), r, a1, a2, ccw);
    e->m_nID = id;
    return e;
  };
  top.AddTail(arc(10000, 10, -10, 10, -kPi, 0, true));
  CGeLine2d* line = CCurveHelper::NewLine2d(AcGePoint2d(20, -10), AcGePoint2d(35, -10));
  line->m_nID = 10001;
  top.AddTail(line);
  btm.AddTail(arc(10000, 5, 0, 5, 0, kPi, false));
  btm.AddTail(arc(10002, 15, 0, 5, -kPi, 0, true));
  btm.AddTail(arc(10003, 25, 0, 5, 0, kPi, false));
  CTrack4AxisNodeList nodes;
  Pair_EntGroups(top, btm, nodes);
  const int made = static_cast<int>(nodes.GetCount());
  DeleteList(nodes);
  DeleteList(top);
  DeleteList(btm);
  return made;
}

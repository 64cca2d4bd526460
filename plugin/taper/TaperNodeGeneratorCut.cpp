// CTaperNodeGenerator: the per-cut and taper offsets through the offset engine, the combined
// offset of a derived surface, the step point found from the end of the top contour, and the split
// of every offset copy into its main and step part at the point that lies on the step point of the
// unoffset contour.
#include <cmath>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/geometry/offset/OffsetEx.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/CmdCreatePath4Axis.h"
#include "plugin/taper/TaperNodeGenerator.h"

namespace {

// The engine over a list with the generator's settings; taper runs keep sharp corners up to pi,
// delete below 0.0001 and resolve crossings to a point.
void Configure(COffsetEx& engine, const CTaperNodeGenerator& g, bool taper) {
  if (taper) engine.m_doSharpAngle = kesgeo::kPi;
  engine.m_bSmallArcAsCorner = g.m_bArcOffset_SameRadius ? 1 : 0;
  engine.m_bAllArcsAsCorner = g.m_bArcOffset_Radius_All ? 1 : 0;
  engine.m_doThreshold_Delete = taper ? 0.0001 : g.m_doThreshold_Delete;
  engine.m_doSmallArcRadius = g.m_doThreshold_SameRadius;
  engine.m_bCrossCheck = g.m_bCrossCheck ? 1 : 0;
  engine.m_nCross_CheckNum = g.m_nCrossCheck_Num;
  engine.m_bCross_DealByNum = g.m_bCrossCheck_Deal_ByNum ? 1 : 0;
  engine.m_bKeepCutElements = (taper || g.m_bCrossCheck_Deal_ToPoint) ? 1 : 0;
}

double TaperDistance(double angle, double h) { return std::fabs(std::tan(angle * kesgeo::kPi / 180.0)) * h; }

// The angle from `from` forward (counter-clockwise) to `to`, in [0, 2 pi).
double Forward(double from, double to) {
  double d = std::fmod(to - from, 2.0 * kesgeo::kPi);
  if (d < 0.0) d += 2.0 * kesgeo::kPi;
  return d;
}

AcGePoint2d PointAt(CGeEnt2d* e, double f) {
  double x = 0.0, y = 0.0;
  e->GetPtAtParam(x, y, f);
  return AcGePoint2d(x, y);
}

// Clones of x cut at p: the part up to p and the part from p.
void SplitAt(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* x, const AcGePoint2d& p) {
  first = x->Clone();
  first->SetEndPt(p.x, p.y);
  second = x->Clone();
  second->SetStartPt(p.x, p.y);
}

}  // namespace

void CTaperNodeGenerator::Offset_Cut(CGeEnt2dList& list, double distance, int side) const {
  COffsetEx engine(&list);
  engine.SetParam(distance, side, m_bArcOffset_SameRadius ? 1 : 0, m_bCrossCheck_Deal_ToPoint ? 1 : 0);
  Configure(engine, *this, false);
  engine.Offset();
}

void CTaperNodeGenerator::Offset_CutSharp(CGeEnt2dList& list, double distance, int side, uint8_t sharp) const {
  COffsetEx engine(&list);
  engine.SetParam(distance, side, m_bArcOffset_SameRadius ? 1 : 0, m_bCrossCheck_Deal_ToPoint ? 1 : 0);
  Configure(engine, *this, false);
  if (sharp == 0) engine.m_doSharpAngle = kesgeo::kPi;
  engine.Offset();
}

void CTaperNodeGenerator::Offset_Taper(CGeEnt2dList& list, double distance, int side) const {
  COffsetEx engine(&list);
  engine.SetParam(distance, side, m_bArcOffset_SameRadius ? 1 : 0, 1);
  Configure(engine, *this, true);
  engine.Offset();
}

int CTaperNodeGenerator::TaperSide(double angle, int topIsBase) {
  if (std::fabs(angle) <= 0.0001) return 0;
  return (angle > 0.0) == (topIsBase == 0) ? 1 : -1;
}

bool CTaperNodeGenerator::Calc_DerivedContour(CGeEnt2dList& base, CGeEnt2dList& out, double angle, double h) const {
  const double d = TaperDistance(angle, h);
  const int t = TaperSide(angle, m_cmd.m_nTopIsBaseLevel);
  AppendEntClones(base, out);
  COffsetEx engine(&out);
  engine.SetParam(d, t, 0, 1);
  Configure(engine, *this, true);
  engine.Offset();
  return !out.IsEmpty() && d > 0.0001 && t != 0;
}

void CTaperNodeGenerator::Combine_TaperOffset(int& side, double& dist, int s, double c, int topIsBase, double angle,
                                              double h) {
  const int t = TaperSide(angle, topIsBase);
  if (s == 0 && t == 0) return;
  // One side 0: the other offset alone, as the live builder combines them.
  CAcDbPath4AxisHelper::Combine_Offset(side, dist, t, TaperDistance(angle, h), s, c);
}

int CTaperNodeGenerator::Insert_Param(double r, CDoublePtrList& params, POSITION from) {
  for (POSITION pos = from; pos != nullptr;) {
    const POSITION here = pos;
    const double v = *params.GetPrev(pos);
    if (std::fabs(v - r) <= 0.00001) return 0;
    if (v < r) {
      params.InsertAfter(here, new double(r));
      return 1;
    }
  }
  return 0;
}

bool CTaperNodeGenerator::Calc_TaiJieElement(const CGeEnt2dList& top, CIntPtrList& counts, CDoublePtrList& params,
                                             double L, CTaperStepPoint& step) {
  if (counts.GetCount() == 1) {
    const double total = Calc_EntListLength(top);
    if (total > 0.0 && Insert_Param(1.0 - L / total, params, params.GetTailPosition()) == 1) ++*counts.GetHead();
  }
  if (top.IsEmpty()) return false;
  step.m_pEnt = nullptr;
  step.m_doDist = step.m_doFraction = 1.0;
  for (POSITION pos = top.GetTailPosition(); pos != nullptr && std::fabs(L) > 0.0001;) {
    CGeEnt2d* e = top.GetPrev(pos);
    step.m_nId = e->m_nID;
    const double len = e->GetLength();
    if (std::fabs(len - L) < 0.0001) {
      step.m_pEnt = e;
      step.m_doDist = step.m_doFraction = 0.0;
      return true;
    }
    if (len < L) {
      L -= len;
      if (pos == nullptr) {
        AfxMessageBox(g_pLangStrings->m_strErrStepLongerThanPath);
        return false;
      }
      continue;
    }
    step.m_pEnt = e;
    step.m_doDist = len - L;
    step.m_doFraction = (len - L) / len;
    L = 0.0;
  }
  return true;
}

bool CTaperNodeGenerator::Split_EntListByTaiJie(CGeEnt2dList& source, CGeEnt2dList& main, CGeEnt2dList& step,
                                                const CTaperStepPoint& sp, double c, int s) {
  if (sp.m_pEnt == nullptr) {
    AppendEntClones(source, main);
    return true;
  }
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* x = source.GetNext(pos);
    if (x->m_nID < sp.m_nId) {
      main.AddTail(x->Clone());
    } else if (x->m_nID > sp.m_nId) {
      step.AddTail(x->Clone());
    } else {
      CGeEnt2d* first = nullptr;
      CGeEnt2d* second = nullptr;
      if (x->m_nType == GE_KIND_LINE) Split_LineByTaiJie(first, second, x, sp, c, s);
      if (x->m_nType == GE_KIND_ARC) Split_ArcByTaiJie(first, second, x, sp);
      if (first != nullptr) main.AddTail(first);
      if (second != nullptr) step.AddTail(second);
    }
  }
  return true;
}

void CTaperNodeGenerator::Split_LineByTaiJie(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* x,
                                             const CTaperStepPoint& sp, double c, int s) {
  const double f = sp.m_doFraction;
  if (CAcDbPath4AxisHelper::SplitAtEnd(first, second, x, f)) return;
  // The step point of the unoffset element moved sideways by the cut offset (side +1 to the
  // right of the direction of travel).
  const CGeLine2d* e = static_cast<const CGeLine2d*>(sp.m_pEnt);
  AcGePoint2d p = e->m_ptStart + e->m_vecDir * sp.m_doDist;
  if (std::fabs(c) > 0.0001 && s != 0) p += AcGeVector2d(e->m_vecDir.y, -e->m_vecDir.x) * (c * s);
  // A copy whose corner was trimmed past the point: the same fraction of the offset line.
  if (!x->IsPtOnEnt(p.x, p.y)) p = PointAt(x, f);
  SplitAt(first, second, x, p);
}

void CTaperNodeGenerator::Split_ArcByTaiJie(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* x,
                                            const CTaperStepPoint& sp) {
  const double f = sp.m_doFraction;
  if (CAcDbPath4AxisHelper::SplitAtEnd(first, second, x, f)) return;
  const CGeArc2d* e = static_cast<const CGeArc2d*>(sp.m_pEnt);
  const CGeArc2d* a = static_cast<const CGeArc2d*>(x);
  const double turn = sp.m_doDist / e->m_dRadius;
  const double angle = e->m_bDir ? e->m_dAngle1 + turn : e->m_dAngle2 - turn;
  const AcGePoint2d p = a->m_ptCenter + AcGeVector2d(std::cos(angle), std::sin(angle)) * a->m_dRadius;
  if (x->IsPtOnEnt(p.x, p.y)) {
    SplitAt(first, second, x, p);
    return;
  }
  // The step angle misses the arc: the whole arc lies before the step when the angle comes just
  // after its end in the direction of travel.
  const double d1 = Forward(a->m_dAngle2, angle), d2 = Forward(angle, a->m_dAngle1);
  const bool before = a->m_bDir ? d1 < d2 : d1 >= d2;
  (before ? first : second) = x->Clone();
}

void CTaperNodeGenerator::Translate_EntList(CGeEnt2dList& list, double dx, double dy) {
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) list.GetNext(pos)->Move(dx, dy);
}

void CTaperNodeGenerator::Translate_TrackNodes(CTrack4AxisNodeList& nodes, double dx, double dy) {
  CAcDbPath4AxisHelper::MoveTrackNodeList(nodes, dx, dy);
}

void CTaperNodeGenerator::Transfer_TrackNodes(CTrack4AxisNodeList& source, CTrack4AxisNodeList& target) {
  MoveTrack4AxisNodeList(source, target);
}

void CTaperNodeGenerator::Reverse_TrackNodes(CTrack4AxisNodeList& nodes) {
  CTrack4AxisNodeList reversed(10);
  while (!nodes.IsEmpty()) reversed.AddTail(nodes.RemoveTail());
  MoveTrack4AxisNodeList(reversed, nodes);
}

double CTaperNodeGenerator::Calc_EntListLength(const CGeEnt2dList& list) {
  double total = 0.0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) total += e->GetLength();
  }
  return total;
}

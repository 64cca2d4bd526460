// CAcDbPath4AxisHelper: the per-cut offset copies of both faces split at the step point, kept for
// the passes and written into the entity as the track polylines.
#include <cmath>

#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeTol.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperCircleJoins.h"
#include "plugin/taper/TaperFittingSlots.h"

int CAcDbPath4AxisHelper::CompensationSide() const { return CompensationSideOf(m_GY_nOffsetType); }

int CAcDbPath4AxisHelper::CompensationSideOf(int offsetType) {
  switch (offsetType) {
    case 0:
      return 0;
    case 1:
      return -1;
    default:
      return 1;
  }
}

bool CAcDbPath4AxisHelper::Calc_TaiJieSplit(CGeEnt2dList& chain, double step, CGeEnt2d*& split, double& fraction) {
  split = nullptr;
  fraction = 1.0;
  if (chain.IsEmpty()) return false;
  CGeEnt2d* walked = nullptr;
  for (POSITION pos = chain.GetTailPosition(); pos != nullptr;) {
    if (std::fabs(step) <= 0.0001) {
      // What is left of the step is no longer than the tolerance: the split lies at the start of
      // the element walked last (none when the step itself is that short).
      if (walked != nullptr) {
        split = walked;
        fraction = 0.0;
      }
      return true;
    }
    CGeEnt2d* e = chain.GetPrev(pos);
    const double len = e->GetLength();
    if (len < 0.0001) {
      split = e;
      fraction = 0.0;
      return true;
    }
    if (step <= len) {
      split = e;
      fraction = (len - step) / len;
      return true;
    }
    step -= len;
    walked = e;
  }
  if (std::fabs(step) <= 0.0001 && walked != nullptr) {
    split = walked;
    fraction = 0.0;
    return true;
  }
  AfxMessageBox(g_pLangStrings->m_strErrStepLongerThanPath, MB_OK);
  return false;
}

bool CAcDbPath4AxisHelper::SplitAtEnd(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double f) {
  first = second = nullptr;
  if (std::fabs(f) <= 0.0001) {
    second = e->Clone();
    return true;
  }
  if (std::fabs(f - 1.0) <= 0.0001) {
    first = e->Clone();
    return true;
  }
  return false;
}

void CAcDbPath4AxisHelper::Split_Line(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double f) {
  if (SplitAtEnd(first, second, e, f)) return;
  double sx, sy, ex, ey;
  e->GetStartPoint(sx, sy);
  e->GetEndPoint(ex, ey);
  const double mx = sx + (ex - sx) * f, my = sy + (ey - sy) * f;
  first = static_cast<CGeLine2d*>(e->Clone())->SetPoints(sx, sy, mx, my);
  second = static_cast<CGeLine2d*>(e->Clone())->SetPoints(mx, my, ex, ey);
}

void CAcDbPath4AxisHelper::Split_Arc(CGeEnt2d*& first, CGeEnt2d*& second, CGeEnt2d* e, double f) {
  if (SplitAtEnd(first, second, e, f)) return;
  const CGeArc2d* arc = static_cast<CGeArc2d*>(e);
  CGeArc2d* a = static_cast<CGeArc2d*>(e->Clone());
  CGeArc2d* b = static_cast<CGeArc2d*>(e->Clone());
  const double sweep = arc->m_dAngle2 - arc->m_dAngle1;
  if (arc->m_bDir) {
    const double at = arc->m_dAngle1 + sweep * f;
    a->m_dAngle2 = at;
    b->m_dAngle1 = at;
  } else {
    const double at = arc->m_dAngle2 - sweep * f;
    a->m_dAngle1 = at;
    b->m_dAngle2 = at;
  }
  a->UpdateTangents();
  b->UpdateTangents();
  first = a;
  second = b;
}

namespace {
// The angle, counter-clockwise from the arc's first angle, of the ray from its centre at `angle`;
// negative where the ray misses the arc.
double TurnOnArc(const CGeArc2d* a, double angle) {
  const double sweep = a->m_dAngle2 - a->m_dAngle1;
  double t = std::remainder(angle - a->m_dAngle1, 2.0 * kesgeo::kPi);
  if (t < 0.0) t += 2.0 * kesgeo::kPi;
  return sweep > 0.0 && t <= sweep ? t : -1.0;
}

// The first element of the chain numbered id; none.
CGeEnt2d* Numbered(CGeEnt2dList& chain, int id) {
  for (POSITION pos = chain.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = chain.GetNext(pos);
    if (e != nullptr && e->m_nID == id) return e;
  }
  return nullptr;
}

// The split of Split_EntList; with `take` set the elements of source are moved rather than
// cloned (the split element is replaced by its pieces and deleted) and source ends empty.
void SplitInto(CGeEnt2dList& main, CGeEnt2dList& step, CGeEnt2dList& source, CGeEnt2d* split, double fraction,
               bool take) {
  const auto give = [take](CGeEnt2d* e) { return take ? e : e->Clone(); };
  if (split == nullptr) {
    for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
      CGeEnt2d* e = source.GetNext(pos);
      if (e != nullptr) main.AddTail(give(e));
    }
    if (take) source.RemoveAll();
    return;
  }
  const int k = split->m_nID;
  for (POSITION pos = source.GetHeadPosition(); pos != nullptr;) {
    CGeEnt2d* e = source.GetNext(pos);
    if (e == nullptr) continue;
    if (e->m_nID < k) {
      main.AddTail(give(e));
    } else if (e->m_nID > k) {
      step.AddTail(give(e));
    } else {
      if (e->m_nType == GE_KIND_LINE || e->m_nType == GE_KIND_ARC) {
        CGeEnt2d *a = nullptr, *b = nullptr;
        if (e->m_nType == GE_KIND_LINE)
          CAcDbPath4AxisHelper::Split_Line(a, b, e, fraction);
        else
          CAcDbPath4AxisHelper::Split_Arc(a, b, e, fraction);
        if (a != nullptr) main.AddTail(a);
        if (b != nullptr) step.AddTail(b);
      }
      if (take) delete e;
    }
  }
  if (take) source.RemoveAll();
}
}  // namespace

bool CAcDbPath4AxisHelper::Split_EntList(CGeEnt2dList& main, CGeEnt2dList& step, CGeEnt2dList& source,
                                         CGeEnt2d* split, double fraction) {
  SplitInto(main, step, source, split, fraction, false);
  return true;
}

void CAcDbPath4AxisHelper::Combine_Offset(int& side, double& dist, int t, double a, int c, double b) {
  if (c == 0) {
    // No compensation: the taper offset alone, so that the path keeps its taper.
    side = t;
    dist = a;
  } else if (t == c) {
    side = t;
    dist = a + b;
  } else if (a > b) {
    side = t;
    dist = a - b;
  } else {
    side = c;
    dist = b - a;
  }
}

bool CAcDbPath4AxisHelper::MakeCutCopy(CGeEnt2dList& face, double dist, int side, bool fitting, CGeEnt2dList& copy,
                                       std::vector<AcGePoint2d>& turns) {
  CCurveHelper::CopyList_Ent(face, copy);
  Offset_Cut(copy, dist, side);
  if (m_bOneAngleFaces) JoinLinesToArcsOnCircles(copy, m_bClosed);
  // A slot exactly as wide as the wire's path at this face keeps its way down the slot's middle.
  return fitting && RestoreFittingSlots(face, copy, dist, side, m_bClosed, m_doThreshold_Delete, &turns);
}

void CAcDbPath4AxisHelper::SplitCutCopy(CGeEnt2dList& copy, CGeEnt2d* split, double fraction, CGeEnt2dList& main,
                                        CGeEnt2dList& step, CCurvePtrList* mainCurves, CBoolPtrList* mainFlags,
                                        CCurvePtrList* stepCurves, CBoolPtrList* stepFlags, double z) {
  // The offset copy is the split's own: its elements move into the two parts.
  SplitInto(main, step, copy, split, fraction, true);
  if (mainCurves != nullptr) Trans_EntListToCurve(*mainCurves, *mainFlags, z, main);
  if (stepCurves != nullptr) Trans_EntListToCurve(*stepCurves, *stepFlags, z, step);
}

void CAcDbPath4AxisHelper::SplitFractionsOfFaces(CGeEnt2dList& btmCopy, CGeEnt2dList& topCopy, CGeEnt2d* split,
                                                 double fraction, double& btmFraction, double& topFraction) const {
  btmFraction = topFraction = fraction;
  if (!m_bOneAngleFaces || split == nullptr || split->m_nType != GE_KIND_ARC) return;
  const CGeEnt2d* b = Numbered(btmCopy, split->m_nID);
  const CGeEnt2d* t = Numbered(topCopy, split->m_nID);
  if (b == nullptr || t == nullptr || b->m_nType != GE_KIND_ARC || t->m_nType != GE_KIND_ARC) return;
  const CGeArc2d* s = static_cast<const CGeArc2d*>(split);
  const CGeArc2d* arcs[2] = {static_cast<const CGeArc2d*>(b), static_cast<const CGeArc2d*>(t)};
  for (const CGeArc2d* a : arcs)
    if (a->m_ptCenter.distanceTo(s->m_ptCenter) > 1e-6 || a->m_bDir != s->m_bDir) return;
  double x, y;
  split->GetPtAtParam(x, y, fraction);
  const double angle = std::atan2(y - s->m_ptCenter.y, x - s->m_ptCenter.x);
  double* out[2] = {&btmFraction, &topFraction};
  bool onBoth = true;
  for (int k = 0; k < 2; ++k) {
    const double turn = TurnOnArc(arcs[k], angle);
    const double sweep = arcs[k]->m_dAngle2 - arcs[k]->m_dAngle1;
    onBoth = onBoth && turn >= 0.0;
    if (turn >= 0.0) *out[k] = arcs[k]->m_bDir ? turn / sweep : 1.0 - turn / sweep;
  }
  if (onBoth) return;
  // The ray misses one face's arc: the point lies where the taper moved that face's corner along
  // the arc, where the wire fans about the corner. The faces are split at that corner instead,
  // so that the fan is made whole in the part that holds the arcs.
  btmFraction = topFraction = fraction < 0.5 ? 0.0 : 1.0;
}

// offsetOf(top, oneTime, cut, face&, dist&, side&) names the chain each run starts from and its
// offset, and is true where that offset is the wire's path at the face beside that chain (a slot
// of the chain twice dist wide is one the wire fits).
template <class OffsetOf>
void CAcDbPath4AxisHelper::MakeAllCutLists(CGeEnt2dList& btmFace, CGeEnt2dList& topFace, CGeEnt2d* split,
                                           double fraction, OffsetOf offsetOf) {
  CAcDbPath4AxisNew* p = m_pPath;
  // Each run's faces offset, then split where both faces' wire is at the split point.
  auto run = [&](bool oneTime, int i, int firstFace, CGeEnt2dList* main[2], CGeEnt2dList* step[2],
                 CCurvePtrList* mainCurves[2], CBoolPtrList* mainFlags[2], CCurvePtrList* stepCurves[2],
                 CBoolPtrList* stepFlags[2], bool& kept, std::vector<AcGePoint2d>& turns) {
    CGeEnt2dList btmCopy(10), topCopy(10);
    CGeEnt2dList* copies[2] = {&btmCopy, &topCopy};
    for (int n = 0; n < 2; ++n) {
      const int top = n == 0 ? firstFace : 1 - firstFace;
      CGeEnt2dList* face = top ? &topFace : &btmFace;
      double dist = 0.0;
      int side = 1;
      const bool fitting = offsetOf(top != 0, oneTime, i, face, dist, side);
      kept |= MakeCutCopy(*face, dist, side, fitting, *copies[top], turns);
    }
    double fractions[2];
    SplitFractionsOfFaces(btmCopy, topCopy, split, fraction, fractions[0], fractions[1]);
    for (int n = 0; n < 2; ++n) {
      const int top = n == 0 ? firstFace : 1 - firstFace;
      SplitCutCopy(*copies[top], split, fractions[top], *main[top], *step[top], mainCurves[top], mainFlags[top],
                   stepCurves[top], stepFlags[top], top ? m_zd_doh : 0.0);
    }
  };
  for (int i = 0; i <= m_GY_nTimes; ++i) {
    CGeEnt2dList* main[2] = {&m_listEntBtm_Cut[i], &m_listEntTop_Cut[i]};
    CGeEnt2dList* step[2] = {&m_listEntBtm_TaiJie[i], &m_listEntTop_TaiJie[i]};
    CCurvePtrList* mainCurves[2] = {&p->m_listPassLower[i], &p->m_listPassUpper[i]};
    CBoolPtrList* mainFlags[2] = {&p->m_listPassLowerDir[i], &p->m_listPassUpperDir[i]};
    CCurvePtrList* stepCurves[2] = {&p->m_listPassTaiJieLower[i], &p->m_listPassTaiJieUpper[i]};
    CBoolPtrList* stepFlags[2] = {&p->m_listPassTaiJieLowerDir[i], &p->m_listPassTaiJieUpperDir[i]};
    run(false, i, 0, main, step, mainCurves, mainFlags, stepCurves, stepFlags, m_bFittingSlotsKept[i], m_fittingTurns[i]);
  }
  if (!m_GY_bTaiJieOneTime) return;
  CGeEnt2dList* main[2] = {&m_listEntBtm_OneTimeRest, &m_listEntTop_OneTimeRest};
  CGeEnt2dList* step[2] = {&m_listEntBtm_OneTime, &m_listEntTop_OneTime};
  CCurvePtrList* none[2] = {nullptr, nullptr};
  CBoolPtrList* noFlags[2] = {nullptr, nullptr};
  CCurvePtrList* stepCurves[2] = {&p->m_listTaiJieOnceLower, &p->m_listTaiJieOnceUpper};
  CBoolPtrList* stepFlags[2] = {&p->m_listTaiJieOnceLowerDir, &p->m_listTaiJieOnceUpperDir};
  run(true, 0, 1, main, step, none, noFlags, stepCurves, stepFlags, m_bFittingSlotsKept[kMaxCuts],
      m_fittingTurns[kMaxCuts]);
}

bool CAcDbPath4AxisHelper::Calc_TrackPline(CGeEnt2dList& btm, CGeEnt2dList& top) {
  if (m_nPathType == kTaperDifferentContour && btm.GetCount() != top.GetCount()) {
    AfxMessageBox(kTaperPlineNumDiffer);
    return true;
  }
  CGeEnt2d* split = nullptr;
  double fraction = 1.0;
  Calc_TaiJieSplit(top, m_GY_doTaiJie, split, fraction);
  const int s = CompensationSide();
  MakeAllCutLists(btm, top, split, fraction,
                  [&](bool, bool oneTime, int i, CGeEnt2dList*&, double& dist, int& side) {
                    dist = oneTime ? m_GY_doOffsetOfTaiJie + m_GY_doOffset
                                   : std::fabs(double{m_oTrackParam[i].m_doOffset}) + m_GY_doOffset;
                    side = s;
                    // Each face of two drawn contours is offset on its own.
                    return m_nPathType == kTaperDifferentContour;
                  });
  return true;
}

bool CAcDbPath4AxisHelper::Calc_TrackPline_Const(CGeEnt2dList& base, CGeEnt2dList& btm, CGeEnt2dList& top,
                                                 bool taperOk) {
  int sB, sT;
  double dB, dT;
  Calc_TaperSides(sB, dB, sT, dT);
  CGeEnt2d* split = nullptr;
  double fraction = 1.0;
  Calc_TaiJieSplit(top, m_GY_doTaiJie, split, fraction);
  const int s = CompensationSide();
  m_bOneAngleFaces = taperOk && OneAngleFaces();
  MakeAllCutLists(btm, top, split, fraction,
                  [&](bool upper, bool oneTime, int i, CGeEnt2dList*& face, double& dist, int& side) {
                    const double cut = oneTime ? m_GY_doOffsetOfTaiJie + m_GY_doOffset
                                               : std::fabs(double{m_oTrackParam[i].m_doOffset}) + m_GY_doOffset;
                    if (!taperOk) {
                      dist = cut;
                      side = s;
                      return false;
                    }
                    // The drawn contour offset once by the face's taper and the cut together. On
                    // the wire's side that is the wire's path at the face: the part there is the
                    // drawn contour moved by the taper, the wire the cut beyond it, and a slot
                    // drawn twice that far wide is as wide as the wire's path at the face.
                    face = &base;
                    Combine_Offset(side, dist, upper ? sT : sB, upper ? dT : dB, s, cut);
                    return s != 0 && side == s;
                  });
  return true;
}

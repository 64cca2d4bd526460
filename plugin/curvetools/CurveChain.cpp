// Whole-chain operations: reversing curve chains and pointer lists, merging elements that continue
// one another, closure tests and numbering.
#include <cmath>

#include "plugin/curvetools/CurveHelper.h"
#include "plugin/curvetools/CurveHostKinds.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/GeTol.h"

namespace {
// Reverses the order of a pointer list without copying or freeing anything.
template <class T>
void ReversePtrList(CList<T, T>& list) {
  if (list.IsEmpty()) return;
  CList<T, T> tmp;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) tmp.AddHead(list.GetNext(pos));
  list.RemoveAll();
  for (POSITION pos = tmp.GetHeadPosition(); pos != nullptr;) list.AddTail(tmp.GetNext(pos));
}

// Sweep of an arc's stored angles brought into 0..2π.
double SweepOf(const CGeEnt2d* e) {
  const CGeArc2d* arc = static_cast<const CGeArc2d*>(e);
  double s = arc->m_dAngle2 - arc->m_dAngle1;
  if (s < 0.0) s += kesgeo::kTwoPi;
  if (s > kesgeo::kTwoPi) s -= kesgeo::kTwoPi;
  return s;
}

// Moves prev's end to cur's end, then removes cur (at curPos) from the chain and deletes it.
// Arcs of one circle are joined by adding the sweeps: the end point alone cannot tell a joined
// sweep beyond the start angle's half turn from a short one.
void MergeInto(CCurveHelper::EntList& list, CGeEnt2d* prev, POSITION curPos) {
  CGeEnt2d* cur = list.GetAt(curPos);
  if (prev->m_nType == GE_KIND_ARC && cur->m_nType == GE_KIND_ARC) {
    CGeArc2d* arc = static_cast<CGeArc2d*>(prev);
    const double sweep = SweepOf(prev) + SweepOf(cur);
    if (arc->m_bDir)
      arc->m_dAngle2 = arc->m_dAngle1 + sweep;
    else
      arc->m_dAngle1 = arc->m_dAngle2 - sweep;
    arc->UpdateTangents();
  } else {
    double x, y;
    cur->GetEndPoint(x, y);
    prev->ResetEndPt(x, y);
  }
  list.RemoveAt(curPos);
  delete cur;
}
}  // namespace

void CCurveHelper::ReverseCurveList(CurveList& curves, BoolPtrList& dirs) {
  EntList tmp;
  // Replacing the curves is only sound when the chain comes back whole: a mismatched flag list
  // converts nothing, and circles (or unconverted curves) have no host line or arc to become.
  if (!ConvertCurvesWhole(tmp, curves, FlagsOf(dirs))) {
    DeleteEntList(tmp);
    return;
  }
  ReverseEntList(tmp);
  DeleteCurveList(curves);
  DeleteBoolList(dirs);
  Trans_EntToCurve(curves, dirs, 0.0, tmp);
  DeleteEntList(tmp);
}

void CCurveHelper::ReverseList_Track4AxisNode(CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*>& list) {
  ReversePtrList(list);
}

void CCurveHelper::ReverseList_Bool(BoolPtrList& list) { ReversePtrList(list); }

void CCurveHelper::MergeEntList(EntList& list) {
  if (list.IsEmpty()) return;
  POSITION prevPos = list.GetHeadPosition();
  POSITION curPos = prevPos;
  list.GetNext(curPos);
  while (curPos != nullptr) {
    CGeEnt2d* prev = list.GetAt(prevPos);
    CGeEnt2d* cur = list.GetAt(curPos);
    if (prev == nullptr || cur == nullptr) {
      prevPos = curPos;
      list.GetNext(curPos);
      continue;
    }
    if (prev->m_nType == GE_KIND_LINE && cur->m_nType == GE_KIND_LINE) {
      if (Judge_LinesContinue(prev, cur)) {
        POSITION nextPos = curPos;
        list.GetNext(nextPos);
        MergeInto(list, prev, curPos);
        curPos = nextPos;
      } else {
        prevPos = curPos;
        list.GetNext(curPos);
      }
      continue;
    }
    if (prev->m_nType == GE_KIND_ARC && cur->m_nType == GE_KIND_ARC) {
      POSITION nextPos = curPos;
      list.GetNext(nextPos);
      if (nextPos == nullptr) {
        bool joinable = false;
        const bool wholeCircle = Judge_TwoEntsChained(prev, cur, joinable);
        if (joinable && !wholeCircle) MergeInto(list, prev, curPos);
        return;
      }
      CGeEnt2d* next = list.GetAt(nextPos);
      bool ab = false, bc = false;
      if (next != nullptr && Judge_ThreeEntsChained(prev, cur, next, ab, bc)) return;
      if (ab && bc) {
        if (SweepOf(prev) + SweepOf(cur) + SweepOf(next) > 4.71238898) {
          // Three arcs that would sweep more than three quarters: keep them apart.
          prevPos = nextPos;
          curPos = nextPos;
          list.GetNext(curPos);
          continue;
        }
      }
      if (ab) {
        MergeInto(list, prev, curPos);
      } else {
        prevPos = curPos;
      }
      curPos = nextPos;
      continue;
    }
    prevPos = curPos;
    list.GetNext(curPos);
  }
}

bool CCurveHelper::EntListIsClosed(const EntList& list) {
  if (list.GetCount() < 2) return false;
  CGeEnt2d* first = list.GetHead();
  CGeEnt2d* last = list.GetTail();
  if (first == nullptr || last == nullptr) return false;
  double sx, sy, ex, ey;
  first->GetStartPoint(sx, sy);
  last->GetEndPoint(ex, ey);
  return kesgeo::Dist(sx, sy, ex, ey) <= 0.0001;
}

bool CCurveHelper::CurveListIsClosed(const CurveList& curves, const BoolArray& dirs) {
  if (curves.IsEmpty()) return false;
  if (curves.GetCount() == 1) {
    AcDbCurve* c = curves.GetHead();
    if (c == nullptr) return false;
    if (c->isKindOf(AcDbCircle::desc())) return true;
    if (KesIsEllipse(c)) return true;
    if (c->isKindOf(AcDbPolyline::desc())) {
      AcGePoint3d s, e;
      if (c->getStartPoint(s) != Acad::eOk || c->getEndPoint(e) != Acad::eOk) return false;
      return s.distanceTo(e) <= 0.001;
    }
    return false;
  }
  // The flags must match the curves one to one; otherwise the chain's ends are unknown.
  if (dirs.GetSize() != curves.GetCount()) return false;
  AcDbCurve* first = curves.GetHead();
  AcDbCurve* last = curves.GetTail();
  if (first == nullptr || last == nullptr) return false;
  AcGePoint3d start, end;
  if (dirs[0])
    first->getStartPoint(start);
  else
    first->getEndPoint(start);
  if (dirs[dirs.GetSize() - 1])
    last->getEndPoint(end);
  else
    last->getStartPoint(end);
  return start.distanceTo(end) <= 0.0001;
}

void CCurveHelper::NumberEntList(EntList& list) {
  int counter = 100;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++counter) {
    CGeEnt2d* e = list.GetNext(pos);
    if (e != nullptr) e->m_nID = 100 * counter;
  }
}

bool ChainHasOnlyLinesAndArcs(const CGeEnt2dList& list) {
  if (list.IsEmpty()) return false;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    const CGeEnt2d* e = list.GetNext(pos);
    if (e == nullptr || (e->m_nType != GE_KIND_LINE && e->m_nType != GE_KIND_ARC)) return false;
  }
  return true;
}

std::vector<bool> FlagsOf(const CList<bool*, bool*>& dirs) {
  std::vector<bool> flags;
  for (POSITION pos = dirs.GetHeadPosition(); pos != nullptr;) {
    const bool* f = dirs.GetNext(pos);
    flags.push_back(f != nullptr && *f);
  }
  return flags;
}

std::vector<bool> FlagsOf(const CArray<bool, bool>& dirs) {
  std::vector<bool> flags;
  for (int i = 0; i < dirs.GetSize(); ++i) flags.push_back(dirs[i]);
  return flags;
}

bool ConvertCurvesWhole(CGeEnt2dList& out, const CList<AcDbCurve*, AcDbCurve*>& curves,
                        const std::vector<bool>& flags) {
  if (curves.IsEmpty() || static_cast<size_t>(curves.GetCount()) != flags.size()) return false;
  size_t i = 0;
  for (POSITION pos = curves.GetHeadPosition(); pos != nullptr; ++i) {
    const int before = out.GetCount();
    CCurveHelper::Trans_CurveToEnt_Single(out, curves.GetNext(pos), flags[i]);
    if (out.GetCount() == before) return false;
  }
  return ChainHasOnlyLinesAndArcs(out);
}

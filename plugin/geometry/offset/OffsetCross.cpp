// COffsetEx: the cross check. Finds two non-neighbouring elements of the offset contour that cross
// within a window of following elements, chooses which side between them is the loop, cuts it out.
#include <cmath>

#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/geometry/Contiguity.h"
#include "plugin/geometry/Intersection.h"
#include "plugin/geometry/offset/OffsetEx.h"

namespace {
constexpr int kUnreached = 99999;

bool IsBaseId(const CGeEnt2d* e) { return e->m_nID % 100 == 0; }

// A crossing found in the window of one element.
struct Crossing {
  bool found = false;
  POSITION g = nullptr;
  AcGePoint2d p;
  int decision = 0;
};

// Steps from `from` to `to` round the closed list (0 for an empty list). The walk stops once it
// passes limit steps and then gives limit + 1: the cross check only asks whether the distance is
// at most a limit, and a full walk for every candidate would make it quadratic. A full round
// without meeting `to` gives kUnreached.
int WalkDistance(CGeEnt2dList& list, POSITION from, POSITION to, bool forward, int limit) {
  if (list.IsEmpty()) return 0;
  const int n = list.GetCount();
  const int maxSteps = limit + 1 < n + 1 ? limit + 1 : n + 1;
  POSITION pos = from;
  for (int steps = 1; steps <= maxSteps; ++steps) {
    if (pos == nullptr) return kUnreached;
    if (forward) {
      list.GetNext(pos);
      if (pos == nullptr) pos = list.GetHeadPosition();
    } else {
      list.GetPrev(pos);
      if (pos == nullptr) pos = list.GetTailPosition();
    }
    if (pos == to) return steps;
  }
  return limit + 1 < n + 1 ? limit + 1 : kUnreached;
}
}  // namespace

int COffsetEx::NodeDistance(CGeEnt2dList* list, POSITION from, POSITION to, bool forward) {
  if (list == nullptr) return 0;
  return WalkDistance(*list, from, to, forward, list->GetCount());
}

int COffsetEx::NodeDistanceWithin(POSITION from, POSITION to, bool forward, int limit) {
  return WalkDistance(*m_pEntList, from, to, forward, limit);
}

int COffsetEx::ChooseCutSide(CGeEnt2dList* list, POSITION c, POSITION g) {
  if (list == nullptr || c == nullptr || g == nullptr) return 0;
  if (!m_bClosed) return 1;
  auto next = [&](POSITION p) {
    list->GetNext(p);
    return p != nullptr ? p : list->GetHeadPosition();
  };
  if (m_bCross_DealByNum) {
    // e itself up to the element two places before f.
    int n = 0;
    for (POSITION p = c; next(p) != g && p != g; p = next(p)) {
      if (IsBaseId(list->GetAt(p))) ++n;
    }
    const int m = list->GetCount() - n - 2;
    if (m < 0) return 0;
    return m < n ? 2 : 1;
  }
  double l1 = 0.0;
  for (POSITION p = next(c); p != g && p != c; p = next(p)) l1 += list->GetAt(p)->GetLength();
  // Lengths are not negative here (inverted lines of a closed contour were turned back), so the
  // other side is known to be longer as soon as its partial sum passes l1.
  double l2 = 0.0;
  for (POSITION p = next(g); p != c && p != g; p = next(p)) {
    l2 += list->GetAt(p)->GetLength();
    if (l2 > l1) return 1;
  }
  return l1 <= l2 ? 1 : 2;
}

void COffsetEx::CutLoop(CGeEnt2dList* list, POSITION from, POSITION to, double x, double y) {
  if (list == nullptr || from == nullptr) return;
  auto after = [&](POSITION p) {
    list->GetNext(p);
    if (p == nullptr && m_bClosed) p = list->GetHeadPosition();
    return p;
  };
  if (!m_bKeepCutElements) {
    for (POSITION p = after(from); p != nullptr && p != to && p != from; p = after(from)) {
      CGeEnt2d* e = list->GetAt(p);
      list->RemoveAt(p);
      delete e;
    }
    return;
  }
  POSITION p = after(from);
  while (p != nullptr && p != to && p != from) {
    POSITION cur = p;
    p = after(p);
    CGeEnt2d* e = list->GetAt(cur);
    if (IsBaseId(e)) {
      e->m_bCollapsed = 1;
      CollapseToPoint(e, x, y);
    } else {
      list->RemoveAt(cur);
      delete e;
    }
  }
}

void COffsetEx::CheckIntersection_SelectPart() {
  CGeEnt2dList& list = *m_pEntList;
  if (list.GetCount() <= 2 || (m_bClosed && list.GetCount() <= 3)) return;
  bool recheck = false;
  int savedSteps = 0;
  int lastDecision = 1;
  POSITION c = list.GetHeadPosition();
  while (c != nullptr) {
    // 1. Only live base elements are checked.
    CGeEnt2d* e = list.GetAt(c);
    const bool checked = !e->m_bNoCrossCheck && IsBaseId(e) && !e->m_bCollapsed;
    if (checked) {
      // 2. The stop node.
      POSITION stop = PrevWrap(c);
      // 3. The first candidate: the successor of e's successor.
      POSITION g = NextWrap(NextWrap(c));
      int step = 1;
      Crossing cross;
      // 4. The search within the window.
      auto passOver = [&]() {
        g = NextWrap(g);
        return g == nullptr || g == stop || g == c || step > m_nCross_CheckNum;
      };
      while (true) {
        if (recheck && NodeDistanceWithin(c, g, lastDecision != 1, savedSteps) <= savedSteps) break;
        if (g == nullptr || g == stop || g == c) break;
        CGeEnt2d* f = list.GetAt(g);
        if (!IsBaseId(f) || f->m_bNoCrossCheck) {
          if (passOver()) break;
          continue;
        }
        if (Judge_Contiguous(e, f)) {
          double x, y;
          e->GetEndPoint(x, y);
          cross = Crossing{true, g, AcGePoint2d(x, y), 1};
          break;
        }
        if (f->m_bCollapsed) {
          if (passOver()) break;
          continue;
        }
        AcGePoint2d p1, p2;
        int n = 0;
        const int ke = e->m_nType, kf = f->m_nType;
        if (ke == GE_KIND_LINE && kf == GE_KIND_LINE) {
          n = Intersection_LineSegLineSeg(p1, e, f);
        } else if (ke == GE_KIND_LINE && kf == GE_KIND_ARC) {
          n = Intersection_ArcLineSeg(p1, p2, f, e);
        } else if (ke == GE_KIND_ARC && kf == GE_KIND_LINE) {
          n = Intersection_ArcLineSeg(p1, p2, e, f);
        } else if (ke == GE_KIND_ARC && kf == GE_KIND_ARC) {
          n = Intersection_ArcArc(p1, p2, e, f);
        } else {
          OutputDebugStringA("类型判断发生错误！！！");
        }
        if (n == 1 || n == 2) {
          AcGePoint2d p = p1;
          if (n == 2) {
            double rx, ry;
            if (lastDecision == 1) {
              e->GetStartPoint(rx, ry);
            } else {
              e->GetEndPoint(rx, ry);
            }
            const AcGePoint2d ref(rx, ry);
            p = ref.distanceTo(p1) <= ref.distanceTo(p2) ? p1 : p2;
          }
          cross = Crossing{true, g, p, ChooseCutSide(&list, c, g)};
          if (m_bCrossStopAtFirst == 1) break;
        }
        g = NextWrap(g);
        if (g == stop || g == nullptr || g == c) break;
        if (++step > m_nCross_CheckNum) break;
      }
      // 5. The loop cut out.
      if (cross.found) {
        CGeEnt2d* f = list.GetAt(cross.g);
        const AcGePoint2d& p = cross.p;
        if (cross.decision == 1) {
          m_bCrossCut = 1;
          CutLoop(&list, c, cross.g, p.x, p.y);
          e->ResetEndPt(p.x, p.y);
          f->ResetStartPt(p.x, p.y);
          savedSteps = NodeDistance(&list, c, cross.g, true);
          recheck = true;
        } else if (cross.decision == 2) {
          m_bCrossCut = 1;
          CutLoop(&list, cross.g, c, p.x, p.y);
          e->ResetStartPt(p.x, p.y);
          f->ResetEndPt(p.x, p.y);
          savedSteps = NodeDistance(&list, c, cross.g, false);
          recheck = true;
        } else {
          AfxMessageBox("CheckIntersection_SelectPart(...)函数出现错误！", MB_OK);
        }
        lastDecision = cross.decision;
      } else {
        recheck = false;
      }
    }
    // 6. On to the next element while the contour is still long enough.
    list.GetNext(c);
    if (m_bClosed ? list.GetCount() < 4 : list.GetCount() < 3) break;
  }
}

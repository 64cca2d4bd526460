/*
 * Pairs points on two circles by angle, so that both sync arrays grow together and equal indices
 * share one direction from their own centres. Each arc list is first unwrapped into a run of
 * angles that goes steadily one way. The upper run seeds the merged list and the lower angles are
 * inserted into it, in the order the top flag sets. The arrays are written only after the user
 * question, so a false return leaves them untouched.
 */
#include "plugin/taper/TaperCircleMatch.h"

#include <cmath>
#include <vector>

#include "platform/mfc/ui/Dialog.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeTol.h"

namespace {

using kesgeo::kPi;
using kesgeo::kTwoPi;

constexpr double kSame = 0.001;
constexpr double kBound = 31.41592654;  // beyond any angle of the list

// The angles of the arcs in order: start angles counting down (flag 1), or end angles about the
// centre counting up.
std::vector<double> ArcAngles(CGeEnt2dList& arcs, int flag) {
  std::vector<double> out;
  for (POSITION pos = arcs.GetHeadPosition(); pos;) {
    const CGeEnt2d* e = arcs.GetNext(pos);
    if (e == nullptr || e->m_nType != GE_KIND_ARC) continue;
    const CGeArc2d* arc = static_cast<const CGeArc2d*>(e);
    double a = 0;
    if (flag == 1) {
      a = arc->m_dAngle1;
      // Taking a turn off keeps the run falling past zero: starts 0, 3π/2, π, π/2 become 0, -π/2,
      // -π, -3π/2.
      if (!out.empty() && a > out.back()) a -= kTwoPi;
    } else {
      const double dx = arc->m_dRadius * std::cos(arc->m_dAngle2), dy = arc->m_dRadius * std::sin(arc->m_dAngle2);
      // The test is on a height, not an angle, so it spans a smaller angle on a larger circle. It
      // gives an end near the X axis one fixed value, whether stored as just under or just over 0
      // or π.
      if (std::fabs(dy) < 0.0014323) {
        a = dx < 0 ? -kPi : 0.0;
      } else {
        a = arc->m_dAngle2;
        if (dy < 0) a -= kTwoPi;
      }
      // Ends π/2, π, 3π/2 are first read as π/2, -π, -π/2; the added turn restores the rising
      // order.
      if (!out.empty() && a < out.back()) a += kTwoPi;
    }
    out.push_back(a);
  }
  return out;
}

const CGeArc2d* LastArc(CGeEnt2dList& arcs) {
  for (POSITION pos = arcs.GetTailPosition(); pos;) {
    const CGeEnt2d* e = arcs.GetPrev(pos);
    if (e != nullptr && e->m_nType == GE_KIND_ARC) return static_cast<const CGeArc2d*>(e);
  }
  return nullptr;
}

AcGePoint3d PointAt(const CGeArc2d& arc, double angle) {
  return AcGePoint3d(arc.m_ptCenter.x + arc.m_dRadius * std::cos(angle),
                     arc.m_ptCenter.y + arc.m_dRadius * std::sin(angle), 0.0);
}

}  // namespace

void Insert_SortedAngle(CList<double, double>& angles, double angle, bool descending) {
  if (angles.IsEmpty()) {
    angles.AddTail(angle);
    return;
  }
  // Compare in ascending terms: a descending list is an ascending one of the negated angles.
  const double s = descending ? -1.0 : 1.0;
  const double a = s * angle;
  if (a < s * angles.GetHead() - kSame) {
    angles.AddHead(angle);
    return;
  }
  if (a > s * angles.GetTail() + kSame) {
    angles.AddTail(angle);
    return;
  }
  double prev = -kBound;
  for (POSITION pos = angles.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the current position is kept for InsertBefore.
    const POSITION at = pos;
    const double cur = s * angles.GetNext(pos);
    if (std::fabs(a - cur) <= kSame) return;
    if (prev < a && a < cur) {
      angles.InsertBefore(at, angle);
      return;
    }
    prev = cur;
  }
}

bool Match_TwoCircles(CGeEnt2dList& top, CGeEnt2dList& btm, int topFlag, int btmFlag,
                      CArray<AcGePoint3d, const AcGePoint3d&>& syncTop,
                      CArray<AcGePoint3d, const AcGePoint3d&>& syncBtm) {
  const CGeArc2d* upper = LastArc(top);
  const CGeArc2d* lower = LastArc(btm);
  if (upper == nullptr || lower == nullptr) return false;
  const std::vector<double> upperAngles = ArcAngles(top, topFlag);
  const std::vector<double> lowerAngles = ArcAngles(btm, btmFlag);
  CList<double, double> angles;
  for (size_t i = 0; i + 1 < upperAngles.size(); ++i) angles.AddTail(upperAngles[i]);
  for (size_t i = 0; i + 1 < lowerAngles.size(); ++i) Insert_SortedAngle(angles, lowerAngles[i], topFlag == 1);
  // Both vectors hold at least one angle here, since LastArc found an arc in each list.
  const double d = std::fabs(upperAngles.back() - lowerAngles.back());
  if (d >= kSame && std::fabs(d - kPi) >= kSame) {
    const int answer = AfxMessageBox("温馨提示: 上下2圆的切入点不在同一方向,以此2圆加工出来的不是正常圆锥,是否继续？", MB_YESNO);
    if (answer != IDYES) return false;
  }
  // Two circles of one arc each leave this list empty, and the result is true with no pairs added.
  for (POSITION pos = angles.GetHeadPosition(); pos;) {
    const double a = angles.GetNext(pos);
    syncTop.Add(PointAt(*upper, a));
    syncBtm.Add(PointAt(*lower, a));
  }
  return true;
}

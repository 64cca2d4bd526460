// CCmdKVCreateTaper: the drop-hole command (_VoskCreateCountersink, WCPCountersink; OEM skin 2
// only). The drop-hole dialog, the hole's contour picked as for a multi-pass path, the contour of
// the tapered part spread outwards from it, one taper build for the vertical part (angle 0, its
// wire then made vertical) and one for the tapered part, and the passes of both joined in the
// chosen order into one taper path on layer "Brennic".
#pragma once
#include <memory>

#include "platform/cad/cad.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"

class CCmdKVCreateTaper {
 public:
  CCmdKVCreateTaper();

  void Run();
  // The dialog on the two entities, then the contour; false ends the command.
  bool GetParamAndContour(CAcDbPath4AxisEx* straight, CAcDbPath4AxisEx* taper);
  // The contour picked into m_pPathStraight, the tapered part's contour into m_pPathTaper.
  bool PickContours();
  // The figure-selection route (reached by no command): one selected circle or closed polyline,
  // or an open curve with the curves joined to it end to end when they close.
  bool SelectFigure();
  // A closed chain of curves joined in chain order into one new polyline (lines, arcs and
  // polylines; other kinds are skipped). Its last vertex repeats its first.
  static std::unique_ptr<AcDbPolyline> JoinChain(const CCurveHelper::IdList& ids, const CCurveHelper::BoolPtrList& dirs);
  // Every node of every pass: the lower point under the upper one.
  static void SetStraightWire(CAcDbPath4AxisEx& entity);
  // The passes, then the contour nodes of the source to the end of the target's lists; the
  // source ends with empty lists.
  static void MoveTracks(CAcDbPath4AxisEx& source, CAcDbPath4AxisEx& target);
  // The mean point of a line, arc, circle or polyline; false for another kind.
  static bool CalcCGPoint(AcDbEntity* figure, AcGePoint3d& out);
  // The horizontal run of the tapered wall over the height of the tapered part.
  static double Spread(double angle, double height, double heightStraight);

  std::unique_ptr<CAcDbPath> m_pPathStraight;
  std::unique_ptr<CAcDbPath> m_pPathTaper;
  bool m_bPickContour;
  bool m_bDirection;
  double m_doRadius;
  double m_doAngleTaper;
  double m_doHeightStraight;
  double m_doHeight;
  bool m_bNormalHole;
  bool m_bStraightFirst;
  bool m_blPause;

 private:
  // The two entities of the dialog, for the figure route's offsets (not owned).
  CAcDbPath4AxisEx* m_pEntityStraight = nullptr;
  CAcDbPath4AxisEx* m_pEntityTaper = nullptr;
  // From the tracks of m_pPathStraight (threading point t, entry e, exit x): the widening path and
  // from its first pass the tapered part's contour in m_pPathTaper.
  bool DeriveTaperPath(const AcGePoint3d& t, const AcGePoint3d& e, const AcGePoint3d& x);
  bool CreateFromCircle(AcDbCircle* circle);
  bool CreateFromPolyline(AcDbPolyline* pline, bool direction);
};

// Bare-contour settings of a work path (no compensation, one cut, no step, inner hole).
void PrepareBareContour(CAcDbPath& path);

// The taper path benchmarks' set-up: the contour, the command's new entity and the taper-angle build.
#pragma once
#include <cmath>
#include <initializer_list>

#include "platform/cad/AcDbArcCircle.h"
#include "platform/cad/AcDbLine.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/taper/CmdCreatePath4Axis.h"

// A closed, counter-clockwise regular polygon of n lines round the origin, radius 100, started and
// ended at (100, 0).

inline void Polygon(CAcDbPath& path, int n) {
  const double step = 2.0 * 3.14159265358979323846 / n;
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d a(100.0 * std::cos(i * step), 100.0 * std::sin(i * step), 0.0);
    const AcGePoint3d b(100.0 * std::cos((i + 1) * step), 100.0 * std::sin((i + 1) * step), 0.0);
    path.AddCurve(new AcDbLine(a, b), true);
  }
  path.m_ptStart = path.m_ptEnd = AcGePoint3d(100.0, 0.0, 0.0);
}

// A closed, counter-clockwise gear of n teeth round the origin: roots on R 4n, tips 8 further out,
// each tooth a flank up, a tip arc, a flank down and a root arc; started and ended at the first
// root corner. The taper moves every corner along its arc.
inline void Gear(CAcDbPath& path, int n) {
  const double pitch = 2.0 * 3.14159265358979323846 / n, root = 4.0 * n, tip = root + 8.0;
  auto at = [](double r, double a) { return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0.0); };
  const AcGePoint3d o(0.0, 0.0, 0.0);
  for (int k = 0; k < n; ++k) {
    const double c = k * pitch;
    path.AddCurve(new AcDbLine(at(root, c - 0.3 * pitch), at(tip, c - 0.2 * pitch)), true);
    path.AddCurve(new AcDbArc(o, tip, c - 0.2 * pitch, c + 0.2 * pitch), true);
    path.AddCurve(new AcDbLine(at(tip, c + 0.2 * pitch), at(root, c + 0.3 * pitch)), true);
    path.AddCurve(new AcDbArc(o, root, c + 0.3 * pitch, c + 0.7 * pitch), true);
  }
  path.m_ptStart = path.m_ptEnd = at(root, -0.3 * pitch);
}

// A new entity of the command: compensation 0.1 mm, no tab, height 20 mm, the angle, and the cut
// offsets (one cut per offset).
inline CAcDbPath4AxisEx* NewEntity(CCmdCreatePath4Axis& cmd, double angle, std::initializer_list<double> offsets) {
  cmd.m_pPath = new CAcDbPath4AxisEx;
  CAcDbPath4AxisEx* p = cmd.m_pPath;
  p->m_GY_nTimes = static_cast<int>(offsets.size()) - 1;
  int k = 0;
  for (double o : offsets) p->m_GY_oTrackParam[k++].m_doOffset = o;
  p->m_GY_doOffset = 0.1;
  p->m_GY_doTaiJie = 0.0;
  p->m_zd_doh = 20.0;
  p->m_zd_doAngle = angle;
  return p;
}

// The taper-angle build of the contour from its start (the polygon's (100, 0)), through the tracks,
// with the entity's kind the taper angle's, as the command's dialog sets it: the passes are built
// for one lean all round (the corners the taper moves cut as fans).
inline bool BuildByTaperAngle(CCmdCreatePath4Axis& cmd, CAcDbPath& path) {
  cmd.m_pPath->m_zd_n4AxisType = 1;
  cmd.GetParamFromPath();
  cmd.m_ptNewStart = AcGePoint2d(path.m_ptStart.x, path.m_ptStart.y);
  return cmd.Calc_ByTaperAngleContours(&path) && cmd.BuildTracks();
}

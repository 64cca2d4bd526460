// A newer taper path's passes as the taper oracle (common/path/testing) takes them.
#pragma once
#include "common/path/testing/TaperEdge.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbTrack4Axis.h"

namespace taperfix {

// Runs of wire nodes, the moves from and to the threading point left out.
inline kes::reach::TaperPath OraclePasses(const CAcDbPath4AxisNew& p, const AcGePoint2d& threading) {
  kes::reach::TaperPath runs;
  for (POSITION t = p.m_listTrack.GetHeadPosition(); t;) {
    const CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
    runs.emplace_back();
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
      if (AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y).distanceTo(threading) < 0.001) {
        if (!runs.back().empty()) runs.emplace_back();
        continue;
      }
      runs.back().push_back({{n->m_ptLower.x, n->m_ptLower.y}, {n->m_ptUpper.x, n->m_ptUpper.y}});
    }
    if (runs.back().empty()) runs.pop_back();
  }
  return runs;
}

}  // namespace taperfix

// A taper path's passes as the taper oracle (common/path/testing) takes them.
#pragma once
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbTrack4Axis.h"

namespace taperfix {

// The runs of wire nodes of the path's tracks (a newer or an older taper path), the moves from and
// to the threading point left out, added to runs. With trackOf, the number of each run's track
// among the path's tracks.
template <class Path>
void AppendOraclePasses(const Path& p, const AcGePoint2d& threading, kes::reach::TaperPath& runs,
                        std::vector<size_t>* trackOf = nullptr) {
  size_t index = 0;
  for (POSITION t = p.m_listTrack.GetHeadPosition(); t; ++index) {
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
    if (trackOf) trackOf->resize(runs.size(), index);
  }
}

// The same as a list of its own.
template <class Path>
kes::reach::TaperPath OraclePasses(const Path& p, const AcGePoint2d& threading) {
  kes::reach::TaperPath runs;
  AppendOraclePasses(p, threading, runs);
  return runs;
}

}  // namespace taperfix

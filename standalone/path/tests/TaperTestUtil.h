// Contours, pair lists and geometry checks shared by the taper engine's tests.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/NcTaperChain.h"
#include "standalone/path/NcTaperContour.h"

struct XY {
  double x, y;
};

inline std::unique_ptr<CAcGePointArrayPair> MakePiece(const std::vector<XY>& pts) {
  auto piece = std::make_unique<CAcGePointArrayPair>();
  for (const XY& p : pts) piece->m_points.Add(CAcGePoint2d(p.x, p.y));
  return piece;
}

inline std::vector<tagNcTaperPointPair> PairsOf(const CNcTaperNodeList& list) {
  std::vector<tagNcTaperPointPair> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(*list.GetNext(pos));
  return out;
}

inline std::vector<CAcGeTaperNode*> NodesOf(const CNcTaperChain& chain) {
  std::vector<CAcGeTaperNode*> out;
  for (POSITION pos = chain.m_nodes.GetHeadPosition(); pos;) out.push_back(chain.m_nodes.GetNext(pos));
  return out;
}

// Distance from p to the infinite line through a and b.
inline double LineDistance(XY p, XY a, XY b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// A node list that frees its pairs and a chain that frees its nodes.
struct OwnedPairs : CNcTaperNodeList {
  ~OwnedPairs() { DeleteAll(); }
};
struct OwnedChain : CNcTaperChain {
  ~OwnedChain() { DeleteNodes(); }
};

// A chain of nodes with these lower and upper points.
inline void FillChain(CNcTaperChain& chain, const std::vector<XY>& lower, const std::vector<XY>& upper) {
  OwnedPairs pairs;
  for (size_t k = 0; k < lower.size(); ++k)
    pairs.AddTail(new tagNcTaperPointPair{upper[k].x, upper[k].y, lower[k].x, lower[k].y});
  chain.AddNodesFromPairs(pairs);
}

// A constant-taper path of one pass to the right at the compensation comp, h high at angle
// degrees, no step and its pass offsets cleared: what PATH4AXIS makes of a lower contour.
inline CAcDbPath4AxisEx* NewConstantTaperPath(double comp, double h, double angle) {
  auto* p = new CAcDbPath4AxisEx;
  p->ReadDefaultHFParam4Axis();
  p->m_zd_n4AxisType = 1;
  p->m_GY_nTimes = 0;
  p->m_GY_nOffsetType = 2;
  p->m_GY_bIsNeiKong = 0;
  p->m_GY_doTaiJie = 0;
  p->m_GY_doOffset = comp;
  p->m_zd_doh = h;
  p->m_zd_doAngle = angle;
  for (int i = 0; i < kNcTaperPasses; ++i) p->m_GY_oTrackParam[i].m_doOffset = 0.0;
  return p;
}

// The passes of a taper path as the oracle of the taper wire takes them: runs of the nodes' two
// faces, broken where a pass moves from or to the threading point (x, y), each moved by (dx, dy).
inline kes::reach::TaperPath OracleTaperPath(const CAcDbPath4AxisEx& path, double x, double y, double dx = 0,
                                             double dy = 0) {
  kes::reach::TaperPath out;
  for (int i = 0; i < path.GetPassCount(); ++i) {
    out.emplace_back();
    for (POSITION pos = path.GetPass(i)->m_nodes.GetHeadPosition(); pos;) {
      const CNcTrack4AxisNode* n = path.GetPass(i)->m_nodes.GetNext(pos);
      if (std::hypot(n->m_doLowerX - x, n->m_doLowerY - y) < 0.001) {
        if (!out.back().empty()) out.emplace_back();
        continue;
      }
      out.back().push_back({{n->m_doLowerX + dx, n->m_doLowerY + dy}, {n->m_doUpperX + dx, n->m_doUpperY + dy}});
    }
    if (out.back().empty()) out.pop_back();
  }
  return out;
}

// One wire position of the taper pass builders: its upper and its lower point in the plane.
#pragma once
#include <cmath>

#include "plugin/path/AcDbTrack4Axis.h"

namespace taperwire {

struct WirePos {
  AcGePoint2d top;
  AcGePoint2d btm;
};

inline WirePos PosOf(const CAcDbTrack4AxisNode* n) {
  return {AcGePoint2d(n->m_ptUpper.x, n->m_ptUpper.y), AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y)};
}

// A new node at the position; the upper point at height h, the lower one at 0.
inline CAcDbTrack4AxisNode* NewNode(const WirePos& p, double h = 0.0) {
  CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
  n->m_ptUpper = AcGePoint3d(p.top.x, p.top.y, h);
  n->m_ptLower = AcGePoint3d(p.btm.x, p.btm.y, 0.0);
  return n;
}

// True when one of the four coordinates differs by 0.001 or more.
inline bool Differs(const WirePos& a, const WirePos& b) {
  return std::fabs(a.top.x - b.top.x) >= 0.001 || std::fabs(a.top.y - b.top.y) >= 0.001 ||
         std::fabs(a.btm.x - b.btm.x) >= 0.001 || std::fabs(a.btm.y - b.btm.y) >= 0.001;
}

// Adds the upper shift to the upper and the lower shift to the lower point of every node.
inline void ShiftNodes(CTrack4AxisNodeList& nodes, const AcGeVector2d& top, const AcGeVector2d& btm) {
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    CAcDbTrack4AxisNode* n = nodes.GetNext(pos);
    n->m_ptUpper.x += top.x;
    n->m_ptUpper.y += top.y;
    n->m_ptLower.x += btm.x;
    n->m_ptLower.y += btm.y;
  }
}

}  // namespace taperwire

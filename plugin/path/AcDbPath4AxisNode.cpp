/*
 * Files, moves and draws the point pairs of a taper contour. Writing and reading walk the four
 * coordinates in the same order, so what one puts out the other takes back. Drawing joins
 * neighbours in list order and does not link the last node to the first.
 */
#include "plugin/path/AcDbPath4AxisNode.h"

#include "plugin/path/PlaneTransform.h"

void CAcDbPath4AxisNode::dwgOutFields(AcDbDwgFiler* filer) const {
  const double v[4] = {m_ptUpper.x, m_ptUpper.y, m_ptLower.x, m_ptLower.y};
  for (double d : v) filer->writeBytes(&d, sizeof d);
}

void CAcDbPath4AxisNode::dwgInFields(AcDbDwgFiler* filer) {
  double* v[4] = {&m_ptUpper.x, &m_ptUpper.y, &m_ptLower.x, &m_ptLower.y};
  for (double* d : v) filer->readBytes(d, sizeof *d);
}

void CAcDbPath4AxisNode::transformBy(const AcGeMatrix3d& xform) {
  TransformXYInPlane(m_ptUpper.x, m_ptUpper.y, xform);
  TransformXYInPlane(m_ptLower.x, m_ptLower.y, xform);
}

void DrawTaperLine(AcGiWorldDraw* mode, const AcGePoint2d& a, double za, const AcGePoint2d& b, double zb) {
  AcGePoint3d pts[2] = {AcGePoint3d(a.x, a.y, za), AcGePoint3d(b.x, b.y, zb)};
  mode->geometry().polyline(2, pts);
}

void DrawNodeChains(AcGiWorldDraw* mode, const CPath4AxisNodeList& nodes, double top) {
  const CAcDbPath4AxisNode* prev = nullptr;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = nodes.GetNext(pos);
    // The first node has no predecessor, so n nodes give n - 1 lines per chain.
    if (prev) {
      DrawTaperLine(mode, prev->m_ptLower, 0.0, n->m_ptLower, 0.0);
      DrawTaperLine(mode, prev->m_ptUpper, top, n->m_ptUpper, top);
    }
    prev = n;
  }
}

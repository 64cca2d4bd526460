#include "plugin/path/AcDbPath4AxisNode.h"

namespace {
void TransformInPlane(AcGePoint2d& pt, const AcGeMatrix3d& xform) {
  AcGePoint3d p(pt.x, pt.y, 0.0);
  p.transformBy(xform);
  pt.x = p.x;
  pt.y = p.y;
}
}  // namespace

void CAcDbPath4AxisNode::dwgOutFields(AcDbDwgFiler* filer) const {
  const double v[4] = {m_ptUpper.x, m_ptUpper.y, m_ptLower.x, m_ptLower.y};
  for (double d : v) filer->writeBytes(&d, sizeof d);
}

void CAcDbPath4AxisNode::dwgInFields(AcDbDwgFiler* filer) {
  double* v[4] = {&m_ptUpper.x, &m_ptUpper.y, &m_ptLower.x, &m_ptLower.y};
  for (double* d : v) filer->readBytes(d, sizeof *d);
}

void CAcDbPath4AxisNode::transformBy(const AcGeMatrix3d& xform) {
  TransformInPlane(m_ptUpper, xform);
  TransformInPlane(m_ptLower, xform);
}

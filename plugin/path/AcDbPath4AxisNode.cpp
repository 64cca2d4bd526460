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

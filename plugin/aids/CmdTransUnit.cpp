/*
 * Scales a user's selection by one factor: the factor goes on the diagonal of an identity matrix,
 * and the selection set is transformed with it and then freed.
 */
#include "plugin/aids/CmdTransUnit.h"

#include "platform/cad/ed/ed.h"

CCmdTransUnit::CCmdTransUnit(double doScale) : m_doScale(doScale) {}

CCmdTransUnit::~CCmdTransUnit() {}

void CCmdTransUnit::MakeIdentity(ads_matrix matrix) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) matrix[r][c] = r == c ? 1.0 : 0.0;
}

void CCmdTransUnit::RunCommand() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  ads_matrix matrix;
  MakeIdentity(matrix);
  // matrix[3][3] keeps its 1, so x, y and z alone are scaled.
  for (int i = 0; i < 3; ++i) matrix[i][i] = m_doScale;
  acedXformSS(ss, matrix);
  acedSSFree(ss);
}

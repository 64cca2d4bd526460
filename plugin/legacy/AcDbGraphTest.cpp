/*
 * Sets one colour, then lets each listed curve draw itself in turn.
 */
#include "plugin/legacy/AcDbGraphTest.h"

bool AcDbGraphTest::worldDraw(AcGiWorldDraw* wd) {
  wd->subEntityTraits().setColor(90);
  for (POSITION pos = m_lstCurve.GetHeadPosition(); pos;) m_lstCurve.GetNext(pos)->worldDraw(wd);
  return true;
}

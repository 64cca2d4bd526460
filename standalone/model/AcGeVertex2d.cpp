/*
 * Files three bare doubles without tags, so both branches must keep the same order.
 */
#include "standalone/model/AcGeVertex2d.h"

IMPLEMENT_SERIAL(CAcGeVertex2d, CObject, VERSIONABLE_SCHEMA | 1)

void CAcGeVertex2d::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << x << y << m_doValue;
  } else {
    ar >> x >> y >> m_doValue;
  }
}

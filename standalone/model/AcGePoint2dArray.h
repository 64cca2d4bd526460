// Growable arrays of planar points.
#pragma once
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

// Points in an archived array are their 28-byte images as copied from live points.
template <>
void SerializeElements<CAcGePoint2d>(CArchive& ar, CAcGePoint2d* pElements, int nCount);

typedef CArray<CAcGePoint2d, const CAcGePoint2d&> CAcGePoint2dArray;

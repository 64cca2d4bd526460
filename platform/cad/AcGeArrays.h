// The host's array types of geometry values.
#pragma once
#include "platform/cad/AcArray.h"
#include "platform/cad/AcGe3d.h"

// Names AcArray instantiations for geometry values, numbers and untyped pointers, so that callers
// share one spelling for each element type.
typedef AcArray<AcGePoint2d> AcGePoint2dArray;
typedef AcArray<AcGePoint3d> AcGePoint3dArray;
typedef AcArray<AcGeVector2d> AcGeVector2dArray;
typedef AcArray<AcGeVector3d> AcGeVector3dArray;
typedef AcArray<double> AcGeDoubleArray;
typedef AcArray<int> AcGeIntArray;
typedef AcArray<void*> AcGeVoidPointerArray;

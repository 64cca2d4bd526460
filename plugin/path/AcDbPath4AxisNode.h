// CAcDbPath4AxisNode: the node pair of a taper contour, a point on the upper and the matching
// point on the lower surface of the workpiece (32 bytes, filed as four doubles).
#pragma once
#include <cstddef>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

#pragma pack(push, 1)
class CAcDbPath4AxisNode {
 public:
  CAcDbPath4AxisNode() = default;

  // Upper x, upper y, lower x, lower y, each an 8-byte item; the caller takes the filer's status.
  void dwgOutFields(AcDbDwgFiler* filer) const;
  void dwgInFields(AcDbDwgFiler* filer);
  // Both points transformed as points of the plane z = 0; their x and y kept.
  void transformBy(const AcGeMatrix3d& xform);

  AcGePoint2d m_ptUpper;
  AcGePoint2d m_ptLower;
};
#pragma pack(pop)
static_assert(sizeof(CAcDbPath4AxisNode) == 32);
static_assert(offsetof(CAcDbPath4AxisNode, m_ptUpper) == 0);
static_assert(offsetof(CAcDbPath4AxisNode, m_ptLower) == 16);

typedef CList<CAcDbPath4AxisNode*, CAcDbPath4AxisNode*> CPath4AxisNodeList;

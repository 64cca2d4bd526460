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

// One line of a taper drawing from (a, za) to (b, zb).
void DrawTaperLine(AcGiWorldDraw* mode, const AcGePoint2d& a, double za, const AcGePoint2d& b, double zb);
// The lower chain of the nodes at z 0 and the upper chain at z = top, one line per consecutive
// pair, in the current colour.
void DrawNodeChains(AcGiWorldDraw* mode, const CPath4AxisNodeList& nodes, double top);

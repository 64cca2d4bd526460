// CAcDbTrack4Axis: one generated cutting pass of a taper path, a chain of node records with the
// wire's point on the upper and on the lower surface, the pass's process record and the machine
// geometry. Not a drawing entity: the taper path owns its passes, files them inside its own record
// and forwards drawing and transforms to them. CAcGePoint4Axis is the taper builders' working
// record of one node pair.
#pragma once
#include <cstddef>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "common/path/TrackParam.h"
#include "common/taskio/GuideRefinement.h"

// One node of a taper pass, filed byte for byte (112 bytes).
class CAcDbTrack4AxisNode {
 public:
  CAcDbTrack4AxisNode() { Init(); }

  // Every byte zero.
  void Init();
  // A new node with all 112 bytes of this one.
  CAcDbTrack4AxisNode* Clone() const;

  AcGePoint3d m_ptUpper;       // the wire on the upper surface (z = workpiece height)
  AcGePoint3d m_ptLower;       // the wire on the lower surface (z = 0)
  BYTE m_byTaperData[64];      // per-node data of the taper builders, carried unchanged
};
static_assert(sizeof(CAcDbTrack4AxisNode) == 112);
static_assert(offsetof(CAcDbTrack4AxisNode, m_ptUpper) == 0);
static_assert(offsetof(CAcDbTrack4AxisNode, m_ptLower) == 24);
static_assert(offsetof(CAcDbTrack4AxisNode, m_byTaperData) == 48);

typedef CList<CAcDbTrack4AxisNode*, CAcDbTrack4AxisNode*> CTrack4AxisNodeList;

class CAcDbTrack4Axis {
 public:
  CAcDbTrack4Axis();
  virtual ~CAcDbTrack4Axis();
  CAcDbTrack4Axis(const CAcDbTrack4Axis&) = delete;
  CAcDbTrack4Axis& operator=(const CAcDbTrack4Axis&) = delete;

  // Every node's upper and lower point transformed in the plane z = 0; z stays.
  void transformBy(const AcGeMatrix3d& xform);
  // Adds (ux, uy) to every upper and (lx, ly) to every lower point.
  void MoveBy(double ux, double uy, double lx, double ly);

  // Filing inside the path's record: the old record (no guide type) and the current one. Reading
  // appends to the (empty) node list and stops at the filer's first failure; the caller takes the
  // filer's status.
  void dwgOutFields_V1(AcDbDwgFiler* filer);
  void dwgInFields_V1(AcDbDwgFiler* filer);
  void dwgOutFields(AcDbDwgFiler* filer);
  void dwgInFields(AcDbDwgFiler* filer);

  // The lower chain at z 0 in colour 6, the upper chain at z = |h| in colour 201.
  void Draw(AcGiWorldDraw* mode) const;

  // Inserts nodes where the guide error of a swinging guide changes by kTaperErrorStep or more
  // between neighbours (guide type 1 only). A pass without height is left as it is.
  void Calc_NodeTaper();

  // Appends to `out` what follows p up to q: q itself, preceded by midpoint nodes wherever the
  // guide error (a at p, b at q) changes too fast or the wire's slant changes sign. New nodes
  // are the caller's; past kRefineSpanMaxDepth halvings a span is taken as it is.
  void RefineSpan(const CAcDbTrack4AxisNode* p, CAcDbTrack4AxisNode* q, double a, double b,
                  CTrack4AxisNodeList& out, int depth = 0) const;
  // Guide error of a node for this pass's height and upper wheel radius.
  double NodeGuideError(const CAcDbTrack4AxisNode& node) const;

  // Deletes every node and empties the list.
  void DeleteNodes();

  CTrack4AxisNodeList m_listTrackPoint;  // owned
  CTrackParam m_oParam;
  double m_doH1;        // upper to lower guide wheel
  double m_doH2;        // lower guide wheel to the workpiece's lower surface
  double m_doh;         // workpiece height
  double m_doR1;        // upper guide wheel radius
  double m_doR2;        // lower guide wheel radius
  INT m_nMachineType;   // guide type: 0 the upper guide translates, 1 the lower turns and the upper swings
  INT m_nParamIndex;    // parameter record index in the task being written; not filed
  BYTE m_bEndMark;      // last pass of its path while a task is written; not filed

  // Marks of the taper builders, filed in this order.
  union { BYTE m_byMark1; BYTE m_bTaiJiePause_Before; };  // pause before the step
  union { BYTE m_byMark2; BYTE m_bTaiJiePause_After; };   // pause after the step
  INT m_nMarkWord1;
  INT m_nMarkWord2;
  BYTE m_byMark3;       // step marks (never set on taper passes)
  BYTE m_byMark4;
  BYTE m_byMark5;
  BYTE m_byMark6;
  BYTE m_byMark7;
  BYTE m_byMark8;

 private:
  void FileOut(AcDbDwgFiler* filer, bool withGuideType);
  void FileIn(AcDbDwgFiler* filer, bool withGuideType);
};

// Copies process record, geometry, guide type, parameter index, end mark and marks; not the nodes.
void CopyFrom(const CAcDbTrack4Axis& src, CAcDbTrack4Axis& dst);

// Appends every node pointer of src to dst and empties src; nothing is copied or freed.
void MoveTrack4AxisNodeList(CTrack4AxisNodeList& src, CTrack4AxisNodeList& dst);

// Working node pair of the taper builders (432 bytes, plain).
class CAcGePoint4Axis {
 public:
  CAcGePoint4Axis() { Init(); }

  // Every byte zero, the three wire angles pi/2 (a vertical wire).
  void Init();
  // A new record, initialised, then all 432 bytes copied from this one.
  CAcGePoint4Axis* Clone() const;
  // Subtracts (dx, dy) from the six points; angles, vectors and result points stay.
  void Translate(double dx, double dy);

  AcGePoint3d m_ptUpperGuide;
  AcGePoint3d m_ptUpper;          // contour point on the upper surface
  AcGePoint3d m_ptLower;          // contour point on the lower surface
  AcGePoint3d m_ptLowerGuide;
  AcGePoint3d m_ptUpperGuideR;    // upper guide corrected for the upper wheel radius
  AcGePoint3d m_ptLowerGuideR;    // lower guide corrected for the lower wheel radius
  double m_doAngleX;              // atan2(H, dx)
  double m_doAngleY;              // atan2(H, dy)
  double m_doAngle;               // atan2(H, d)
  double m_doDx;                  // upper minus lower surface point
  double m_doDy;
  double m_doD;                   // their plan distance
  double m_doLowerFactorIn;       // 1 / sin of the wire's inclination across a segment's normal
  double m_doLowerFactorOut;
  double m_doUpperFactorIn;
  double m_doUpperFactorOut;
  AcGeVector2d m_vecLowerNormalIn;
  AcGeVector2d m_vecLowerNormalOut;
  AcGeVector2d m_vecUpperNormalIn;
  AcGeVector2d m_vecUpperNormalOut;
  AcGeVector2d m_vecLowerDirIn;
  AcGeVector2d m_vecLowerDirOut;
  AcGeVector2d m_vecUpperDirIn;
  AcGeVector2d m_vecUpperDirOut;
  INT m_nLowerKind;               // 2: a corner that yields two points
  AcGePoint2d m_ptLowerA;
  AcGePoint2d m_ptLowerB;
  INT m_nUpperKind;
  AcGePoint2d m_ptUpperA;
  AcGePoint2d m_ptUpperB;
};
static_assert(sizeof(CAcGePoint4Axis) == 432);
static_assert(offsetof(CAcGePoint4Axis, m_ptUpper) == 24);
static_assert(offsetof(CAcGePoint4Axis, m_ptLowerGuideR) == 120);
static_assert(offsetof(CAcGePoint4Axis, m_doAngleX) == 144);
static_assert(offsetof(CAcGePoint4Axis, m_doDx) == 168);
static_assert(offsetof(CAcGePoint4Axis, m_doLowerFactorIn) == 192);
static_assert(offsetof(CAcGePoint4Axis, m_vecLowerNormalIn) == 224);
static_assert(offsetof(CAcGePoint4Axis, m_vecUpperDirOut) == 336);
static_assert(offsetof(CAcGePoint4Axis, m_nLowerKind) == 352);
static_assert(offsetof(CAcGePoint4Axis, m_ptLowerA) == 360);
static_assert(offsetof(CAcGePoint4Axis, m_nUpperKind) == 392);
static_assert(offsetof(CAcGePoint4Axis, m_ptUpperB) == 416);

// Records and forward declarations the curve toolbox's interface names.
#pragma once
#include "platform/cad/AcGe.h"
#include "platform/mfc/mfc.h"

// Path records and track objects the list operations hand over by pointer.
class CAcDbPath;
class CAcDbPath4AxisNode;
class CAcDbTrack;
class CAcDbTrack4Axis;
class CAcDbTrack4AxisNode;
class CSyncLine;
class COffsetNode;
struct CNode_ClearAngle;
struct CNode_Graft;
struct CNode_Pause;
struct CNode_TaperPause;
struct CNode_TimeWait;
struct CNode_WireChange;

// A lower and an upper point of a taper contour, for the line fans.
struct CPointPair3d {
  AcGePoint3d m_ptLower;
  AcGePoint3d m_ptUpper;
};
struct CPointPair2d {
  AcGePoint2d m_ptLower;
  AcGePoint2d m_ptUpper;
};
typedef CList<CPointPair3d*, CPointPair3d*> CPointPair3dList;
typedef CList<CPointPair2d*, CPointPair2d*> CPointPair2dList;

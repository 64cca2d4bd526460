// CAcDbTrack: one generated cutting pass of a 2-axis path. Not a drawing entity: the path owns
// its tracks, files them inside its own record and forwards drawing requests to them.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "common/path/TrackParam.h"
#include "plugin/path/WaitPointNode.h"

class CAcDbTrack {
 public:
  CAcDbTrack();
  virtual ~CAcDbTrack();
  CAcDbTrack(const CAcDbTrack&) = delete;
  CAcDbTrack& operator=(const CAcDbTrack&) = delete;

  // Diagnostic listing of the element ids on the host command line.
  virtual void Dump();

  // Filing inside the path's record; the caller takes the filer's status.
  void dwgOutFields(AcDbDwgFiler* filer);
  void dwgInFields(AcDbDwgFiler* filer);

  // Appends the polyline's start and end point; returns 0.
  int GetStartEndPoint(AcGePoint3dArray& points) const;

  // Forwarded to the embedded polyline.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);

  CArray<INT, INT> m_arrEntId;        // element id per vertex, appended as vertices are added
  AcDbPolyline m_oPolyline;           // the pass, never database-resident
  CTrackParam m_oParam;               // process record of the pass
  CArray<tagFileWaitPointNode, const tagFileWaitPointNode&> m_arrWaitPoint;  // scratch of the task writer
  INT m_nParamIndex;                  // header index in the task being written; not filed
  // Set while a task is written (last pass, or the next pass is a dry run); not filed.
  union { BYTE m_bEndMark; BYTE m_bBeforeDryRun; };

  // Filed marks, in filing order. Group 1 (record version 1 and later):
  union { BYTE m_byMark1; BYTE m_bTaiJiePause_Before; };  // pause before the tab
  union { BYTE m_byMark2; BYTE m_bTaiJiePause_After; };   // pause after the tab
  union { INT m_nMarkWord1; INT m_nTrackNo; };            // track number (pass, 10000+p tab, 20001, 30000+i, -10000)
  union { BYTE m_byMark3; BYTE m_bRepairePass; };
  union { BYTE m_byMark4; BYTE m_bInterim; };
  union { BYTE m_byMark5; BYTE m_bGraftTrack; };
  BYTE m_bClearAngleTrack;                                // separate corner-clearing track
  union { BYTE m_bWireChange; BYTE m_bWireChangeTrack; }; // wire-change (or separate graft) track
  // Group 2 (version 2 and later):
  union { INT m_nMarkWord2; INT m_nTrackParamIndex; };    // index of the path record copied
  BYTE m_byMark6;
  INT m_nMarkWord3;                                       // generator kind 0, 1 or 2
  // Group 3 (version 3 and later):
  BYTE m_byMark7;
  BYTE m_byMark8;
  BYTE m_byMark9;
  BYTE m_byMark10;

  AcDbPolyline* GetPolyline() { return &m_oPolyline; }
};

// Dumps the process record of every track of a list.
void DumpTrackListParams(CList<CAcDbTrack*, CAcDbTrack*>& tracks);

// CCmdEditTrack: adds one attached track to a taper path. The insertion point is picked on a
// generated pass; the track's points follow on the lower surface, then (Enter) on the upper one,
// and points can be deleted again. Enter asks the track's process record from the path's cuts and
// regenerates the path; Esc gives the slot back the lines it had.
#pragma once
#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class CWnd;

class CCmdEditTrack : public AcEdJig {
 public:
  CCmdEditTrack();
  ~CCmdEditTrack() override;
  CCmdEditTrack(const CCmdEditTrack&) = delete;
  CCmdEditTrack& operator=(const CCmdEditTrack&) = delete;

  void RunCommand();

  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  // Removes point k (from 1) of a chain of m lines: the last line goes when k = m, else line k
  // takes the end of line k + 1, which goes. False when nothing was removed.
  static bool DeleteAttachLine_At(CCurveHelper::CurveList& lines, int k);
  // Position of the first point within 0.0001 (in space); -99 when none.
  static int FindPointIndex(const AcGePoint3d& pt, const CCurveHelper::Point3dList& list);

  // ---- state, readable by tests ----
  CWnd* m_pView;
  int m_nPathKind;
  CAcDbPath4AxisNew* m_pCurPath;
  AcDbObjectId m_idPath;
  BYTE m_bAddMode;
  int m_nDragStatus;
  AcGePoint3d m_ptPick;
  AcGePoint3d* m_pPtBtm;
  AcGePoint3d* m_pPtTop;
  double m_doHeight;
  int m_nAttach;

 private:
  // The taper path with a pass curve under the point (open for reading) and its surface.
  bool FindAttachPath(const AcGePoint3d& pt, bool& lower);
  void ParseKeyword();
  void AddAttachLine(const AcGePoint3d& a, const AcGePoint3d& b, bool lower);
  void DeletePoint(const AcGePoint3d& pt);
  void FinishAttach();
  void EndAttachEdit(bool restore);

  CCurveHelper::Point3dList m_listPtBtm, m_listPtTop;
  CCurveHelper::CurveList m_listSavedBtm, m_listSavedTop;
  CAcDbTrack4Axis* m_pAtTrack;  // the track that begins at the insertion point
  bool m_bLower;                // surface phase
  CString m_message;            // shown as the prompt of the next input
};

// CCmdEditPath_ClearAngleEx: the ClearAngle command. Adds corner clearings (seven shapes) at
// the sharp corners of the passes of 2-axis paths, one by point or many by box, with their
// parameters from the clearing dialog; deletes one (still a preview, or already built into the
// tracks) or all of a path's. The corner data it works on lives in the path; the generator
// builds the clearings into the tracks at Enter.
#pragma once
#include <map>
#include <utility>

#include "plugin/commands/edit/CmdEditNodeJig.h"

class CCmdEditPath_ClearAngleEx : public CCmdEditPath_NodeJig {
 public:
  enum Mode { kAdd = 1, kBox = 2, kDelete = 3, kDeleteAll = 4 };
  static constexpr int kMaxClearAngles = 500;

  CCmdEditPath_ClearAngleEx();
  ~CCmdEditPath_ClearAngleEx() override;

  // ---- handlers ----
  bool Add_Single();
  bool Add_ByBox();
  bool Delete_ByPoint();
  bool Delete_All();

  // ---- steps, open to tests ----
  void PrepareClearAngleData(CAcDbPath* path);
  void FreeClearAngleData(CAcDbPath* path);
  void IniList_ClearAngle_EntInAndOut(CAcDbPath* path);
  // The first pass (0..m_GY_nTimes) with a corner candidate within 0.001; -1 for none.
  static int FindCandidatePass(CAcDbPath* path, const AcGePoint3d& pt, int& position);
  // The elements of the track element lists that end and start at the point.
  static bool FindEntInAndOut(CAcDbPath* path, const AcGePoint3d& pt, CGeEnt2d*& entIn, CGeEnt2d*& entOut);
  // The parameters from the dialog, the side by mouse or computed; false when cancelled.
  virtual bool GetClearAngleParam(CNode_ClearAngle* node, CAcDbPath* path, bool& picked);
  // The side picked with the direction picker (-1 when cancelled).
  virtual void PickClearAngleSide(CNode_ClearAngle* node);
  bool Add_Single_ByPoint(CNode_ClearAngle* node, CAcDbPath* path);

  CList<bool*, bool*> m_listClockwise;
  CList<AcGePoint3d*, AcGePoint3d*> m_listMarker;
  BYTE m_bBoxStarted;
  AcGePoint3d m_ptBox1;
  AcGePoint3d m_ptBox2;
  double m_doTurnLimit;
  // The track elements before and after each clearing's corner (run-time references).
  std::map<const CNode_ClearAngle*, std::pair<CGeEnt2d*, CGeEnt2d*>> m_mapEnts;

 protected:
  const char* LogName() const override;
  const char* BuildPrompt() const override;
  const char* ExtraPrompt() const override;
  const Keyword* Keywords(int& count) const override;
  bool HandlePoint() override;
  void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const override;
  void DrawOverlay(CDC& dc) override;
  void OnTouched(CAcDbPath* path) override;
  void RegeneratePath(CAcDbPath* path) override;
  void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) override;

 private:
  Hit LocateForEdit(const std::function<bool(CAcDbPath*)>& hits);
  void MarkHit(CAcDbPath* path);
  int FindLiveClearAngle(CAcDbPath* path, const AcGePoint3d& pt, double tol, bool onSubPath) const;
  void FillContourCorner(CNode_ClearAngle* node, CAcDbPath* path, int position);
  void Delete_Single_Preview(CAcDbPath* path, CNode_ClearAngle* node, int index);
  bool Delete_Single_ByPoint_Calc(CAcDbPath* path, CNode_ClearAngle* node, int index);
  void DeleteAll_ClearAngle(CAcDbPath* path);
  void FindCandidatesInBox(CAcDbPath* path, CList<AcGePoint3d*, AcGePoint3d*>& points) const;
  void SetMarkers(CList<AcGePoint3d*, AcGePoint3d*>& points);
  CAcDbPath* m_pPrepared;  // prepared by a box test before its touch
};

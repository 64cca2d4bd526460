// CCmdCreatePath: the one-pass path command (_VoskCreatePath, WCP). Asks the one-pass cutting
// parameters, then picks the contour with the shared picking jig (threading point, entry point,
// directions, exit point), generates the tracks and appends the path on layer "Brennic".
// The command handler builds it on its stack and calls Run once.
#pragma once
#include "plugin/curvetools/AcDbEntityJig.h"
#include "plugin/curvetools/PickJigContour.h"

class CCmdCreatePath : public CCurveSearch {
 public:
  CCmdCreatePath();
  ~CCmdCreatePath() override;

  void Run();

  // ---- the steps of Run, each over the shared picker's step ----
  bool GetPtStart() { return AcquirePtStart(); }
  bool GetPtCutIn() { return AcquirePtCutIn(); }
  bool SelectCutDirection(bool& restart, bool& closed) { return AcquireDirections(restart, closed); }
  // -1 cancel, 0 Enter (the threading point), 1 a point (in m_ptCur), 2 keyword N (unset).
  int GetPtEnd() { return AcquirePtEnd(); }

  // ---- what the steps do ----
  int SearchCutInCurves() { return SearchCandidatesAtCutIn(); }
  bool AddSelectedCurve(AcGePoint3d& end, bool& closed) { return AddSelectedCandidate(end, closed); }
  int SearchNextCurves(const AcGePoint3d& pt) { return SearchNextCandidates(pt); }
  void SearchCurvesAtPoint(const AcGePoint3d& pt) { SearchCandidatesAtPt(pt); }
  bool GetOffsetValue() { return AcquireOffsetValue(); }
  void SelectNearestDirection() { SelectCandidateByCursor(); }
  void DrawDirectionArrows() { DrawCandidateArrows(); }
  // GetCutInDirection is the picker's own.

  // The path entity the last Run appended (null when it appended none).
  AcDbObjectId m_idPath;

  AcDbEntity* entity() const override { return const_cast<CAcDbEntityJig*>(&m_entPreview); }

 protected:
  void OnArrows(const std::vector<PickArrow>& arrows, int selected) override;

 private:
  // Runs the dialog chosen by skin and language; true on OK.
  bool RunParamDialog();
  bool AppendPath();

  CAcDbEntityJig m_entPreview;
};

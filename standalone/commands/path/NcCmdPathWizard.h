// PATHWIZARD: builds a wire path like the path commands, led through four modeless step dialogs:
// the wire hole, the cut point, the curves of the contour (walked by chain or one per click) and
// the compensation value, side and closed flag. The mouse picks in the drawing; the dialogs show
// the coordinates, list the picked curves and carry Back, Next, Cancel and Finish.
#pragma once
#include <array>
#include <memory>

#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/commands/path/NcContourSearch.h"

class CAcDbPath;
class CAcGeLine2d;
class CAcGePath2d;
class CDlgPathWizardStep;
class CDlgPathWizardStep1;
class CDlgPathWizardStep2;
class CDlgPathWizardStep3;
class CDlgPathWizardStep4;

// The end of the path this near to the cut point closes the wizard's chain walk.
constexpr double kNcWizardCloseDistance = 0.05;

class CNcCmdPathWizard : public CNcDrawCommand {
public:
  CNcCmdPathWizard(CNcDoc* pDocument, CNcCommandView* pView);
  // The four dialogs destroyed, the key routing back on.
  ~CNcCmdPathWizard() override;

  // Step 2: the wire hole, so that the view tracks the cursor against it.
  int GetBasePoints(double& x, double& y) override;
  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // Typed text has no effect. Returns 1.
  int OnCommandText(CString) override { return 1; }
  virtual void DrawCandidateArrows(CDC* pDC);

  // The wizard step (1 to 4) with exactly its dialog shown; repaints.
  void ShowStep(int n);
  // The wire hole and both ends of the lead-in line; repaints.
  void SetWireHole(const CAcGePoint2d& P);
  // The walk's current point and the end of the lead-in line; repaints.
  void SetCutPoint(const CAcGePoint2d& P);
  // Every member but the lead-in line removed, the candidates dropped.
  void KeepLeadInOnly();
  // The last member removed (never the lead-in line) and the search run from the new end.
  void RemoveLastMember();
  // One candidate taken, then on by itself while the chain search sees the contour going on.
  void WizardWalk();
  // Selects the next candidate of the chain walk; 0 when there is none or the path is closed.
  int ContinueWalk();
  // The path into the drawing as one undo step; the command ends.
  void Commit();
  CAcDbPath* Path() const;

  CAcGePath2d* gePath;    // inside the path under construction
  CAcGeLine2d* leadLine;  // member 0 for the whole command
  CAcGePoint2d wireHole;
  INT lastResult;
  INT autoStepCount;
  CNcContourSearch search;
  std::unique_ptr<CDlgPathWizardStep1> step1;
  std::unique_ptr<CDlgPathWizardStep2> step2;
  std::unique_ptr<CDlgPathWizardStep3> step3;
  std::unique_ptr<CDlgPathWizardStep4> step4;

private:
  std::array<CDlgPathWizardStep*, 4> Dialogs() const;
  int Search();
  // Takes the selected candidate and lists it in step 3; 1 when one was taken.
  int TakeAndList();
  // The walk can go on no way but back (or none) and has not come back to the cut point.
  bool StoppedShort() const;
  // Where the walk stands and how wide the gap there is, as the chain command says it; then the
  // wizard's prompt again.
  void SayWhereTheWalkStopped();
};

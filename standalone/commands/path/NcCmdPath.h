// The path commands by curve picking: PATHSINGLE, PATHLINK, PATHSINGLECLOSED and PATHLINKCLOSED.
// The user gives the wire hole, picks the cut point on a contour, walks the contour curve by curve
// (the chain commands go on by themselves while one way goes on), chooses the compensation side,
// and the path enters the drawing as one undo step.
#pragma once
#include "standalone/commands/draw/NcDrawCommand.h"
#include "standalone/commands/path/NcContourSearch.h"

class CAcGeLine2d;
class CAcGePath2d;

// What tells the four commands apart.
struct NcPathCommandRow {
  UINT id;
  NcText hole, cut, curve, side, value, searched;
  INT closed;   // closed flag of the path
  bool chain;   // goes on by itself while exactly one way goes on
};
extern const NcPathCommandRow kNcPathCommandRows[4];

// Automatic steps between two questions of the chain commands.
constexpr int kNcAutoStepQuestion = 2000;

class CNcCmdPathBase : public CNcDrawCommand {
public:
  CNcCmdPathBase(CNcDoc* pDocument, CNcCommandView* pView, const NcPathCommandRow& row);
  ~CNcCmdPathBase() override;

  void Draw(CDC* pDC) override;
  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  // Every answer is taken or ignored here: returns 1.
  int OnCommandText(CString text) override;
  virtual void DrawCandidateArrows(CDC* pDC);
  virtual void DrawSideArrows(CDC* pDC);

  CAcGePath2d* gePath;     // inside the path under construction
  CAcGeLine2d* leadLine;   // member 0 while its end follows the cursor
  double offsetValue;      // micrometres
  INT side;                // 1 left, 2 right
  INT lastResult;
  INT autoStepCount;
  CNcContourSearch search;

protected:
  void ShowHolePrompt();
  void MakeLeadLine(const CAcGePoint2d& P);
  void TakeOffsetValue(const CString& text);
  void PickCut(const CAcGePoint2d& P);
  int Search();
  // The selected candidate into the path. False when the path refuses it (it does not start at
  // the path's end): the walk has then ended where it stands, with the reason said.
  bool TakeSelected();
  void AutoWalk();
  void StepWalk();
  // The walk cannot go on: the side step, or, for a closed path whose walk has not come back to
  // the cut point, the reason on the command line while the curves taken so far stay.
  void WalkEnded();
  // Whether the walk may end here (always for an open path; for a closed one only back at the cut
  // point); when not, says why and asks for the way on.
  bool MayEndWalk();
  bool WalkCloses() const;
  void ToSideStep();
  void ChooseSide(const CAcGePoint2d& cursor);
  // The side, the value as its size, and the commit; the command ends.
  void Commit(INT nSide);
  // The wire hole and the direction of the lead-in line.
  void LeadDirection(CAcGePoint2d& s, double& angle);

  const NcPathCommandRow& m_row;
};

class CNcCmdPathSingle : public CNcCmdPathBase {
public:
  CNcCmdPathSingle(CNcDoc* pDocument, CNcCommandView* pView);
};
class CNcCmdPathLink : public CNcCmdPathBase {
public:
  CNcCmdPathLink(CNcDoc* pDocument, CNcCommandView* pView);
};
class CNcCmdPathSingleClosed : public CNcCmdPathBase {
public:
  CNcCmdPathSingleClosed(CNcDoc* pDocument, CNcCommandView* pView);
};
class CNcCmdPathLinkClosed : public CNcCmdPathBase {
public:
  CNcCmdPathLinkClosed(CNcDoc* pDocument, CNcCommandView* pView);
};

// CCurveSearch: the contour picking jig. Asks for a threading point, an entry point on a drawing
// curve and then cutting directions; each direction chains the next connected curve into a path
// entity, following unbranched contours by itself, until the contour closes at the entry point
// or the user presses Enter; an open contour then gets an exit point. The commands that pick
// contours configure it through PickOptions instead of keeping copies of the picking steps.
#pragma once
#include <list>
#include <unordered_set>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/curvetools/CurveEndIndex.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"

// What differs between the commands that pick a contour.
struct PickOptions {
  // Two candidates at a point are decided by the requested orientation without input.
  bool autoSelectPairs = true;
  // Distance along a candidate at which its direction is sampled (mid-curve entry too).
  double directionStep = 0.001;
  // Drawing curves shorter than this are no candidates at the entry point.
  double cutInMinLength = 0.005;
  // The piece from the entry point onwards must start this close to it (0: the tolerance).
  double secondPieceTol = 0.0;
  // Curves below 0.001 print the short-curve message at every chaining search.
  bool reportShortCurves = false;
  // The exit prompt takes "N" (leave the exit point unset, result 2).
  bool exitKeywordN = false;
  // A compensation value typed after L or R is kept (else it is only checked).
  bool keepOffsetValue = true;
  // The exit point follows the cursor into the path while it is asked.
  bool trackExitPoint = true;
  // The arrows (and the lead lines) are drawn while the threading and entry points are asked.
  bool arrowsAtPoints = false;
  // The threading-point and entry-point prompts in place of the usual ones (null: the usual).
  const char* startPrompt = nullptr;
  const char* cutInPrompt = nullptr;

  // The one-pass command's settings.
  static PickOptions ForCommand();
  // The stand-alone picker's settings (taper and countersink commands).
  static PickOptions ForPicker() { return PickOptions(); }
  // The multi-pass command's settings (also when it picks for the taper and countersink commands).
  static PickOptions ForNTimesPath();
};

// One direction arrow in world coordinates: base, tip and the two corners of its head.
struct PickArrow {
  AcGePoint3d base, tip, wing1, wing2;
};

class CCurveSearch : public AcEdJig {
 public:
  enum { kPromptCount = 17 };
  // Input phases read by the sampler.
  enum Mode {
    kModeStart = 0,
    kModeCutIn = 1,
    kModeDirection = 2,
    kModeOffsetValue = 4,
    kModeEnd = 5,
    kModeOffsetSide = 6
  };

  // Without a path the jig makes its own (with the path's defaults) and deletes it; a given path
  // stays the caller's.
  explicit CCurveSearch(CAcDbPath* path = nullptr, const PickOptions& options = PickOptions::ForPicker());
  ~CCurveSearch() override;
  CCurveSearch(const CCurveSearch&) = delete;
  CCurveSearch& operator=(const CCurveSearch&) = delete;

  // The whole pick: true with the oriented element chain appended to *elements (the caller owns
  // them), the threading point and the exit point; false when cancelled or the chain broke off
  // (then *closed is true, the coordinates 0 and the list unchanged).
  bool PickContour(bool clockwise, bool* closed, double* startX, double* startY, double* endX, double* endY,
                   CGeEnt2dList* elements);
  // Threading point, entry point and directions (restarting at the entry point after an undo of
  // the whole chain). False when cancelled or the chain broke off.
  bool PickChain(bool& contourClosed);
  static bool IsClockwise(CGeEnt2dList* elements);

  // ---- steps ----
  bool AcquirePtStart();
  bool AcquirePtCutIn();
  bool AcquireDirections(bool& restart, bool& contourClosed);
  // -1 cancel, 0 Enter, 1 a point (in m_ptCur), 2 keyword N (when the options allow it).
  int AcquirePtEnd();
  bool AcquireOffsetValue();
  // The compensation side by the side arrow or a keyword: Enter sets the path's side to none; a
  // point or N, L, R gives the path the jig's side unless the path's side is none. False on cancel.
  bool AcquireOffsetSide();
  void BuildEntList(bool clockwise, bool* closed, CGeEnt2dList* elements);

  // ---- candidates ----
  int SearchCandidatesAtCutIn();
  // Moves the entry point onto the nearest curve that can hold it when one lies within the
  // tolerance, so the directions, the split and the path all start from a point on the contour.
  void SnapCutInToCurve();
  void AddCutInCurve(AcDbCurve* curve, const AcDbObjectId& id);
  int SearchNextCandidates(const AcGePoint3d& pt);
  void SearchCandidatesAtPt(const AcGePoint3d& pt);
  // Where the walk along a line ends inside a collinear line that overlaps it (one edge drawn as
  // two lines), the way on is that line from the point to its far end.
  void AddOverlapContinuation(const AcGePoint3d& pt);
  // Where the contour closes within the tolerance of the entry point but the chain's last line
  // ends off its first curve's start (the entry lay where two drawn pieces overlap by less than
  // the tolerance), that line is made to end at the start: the chain closes exactly.
  void EndChainAtItsStart();
  // Candidate i is a line that runs back along the straight stretch just walked (drawn over it).
  bool RunsBackAlongLastLine(int i) const;
  // The last straight stretch of the chain, the way it was walked: the last curve when it is a
  // line, or a polyline's last edge walked when that is straight. False otherwise.
  bool LastWalkedLine(AcGePoint3d& from, AcGePoint3d& to) const;
  // Whether candidate i is a line leading where an earlier candidate line leads (a line drawn twice).
  bool DuplicatesEarlierLine(int i) const;
  // The candidate only runs back along the curve just taken: the walk stands at a dead end.
  bool IsRetrace(int i) const;
  // Said when a walk at a dead end is asked to turn back: the contour does not close there.
  void SayWalkCannotClose(const AcGePoint3d& at) const;
  void ClearCandidates();
  bool AddSelectedCandidate(AcGePoint3d& end, bool& closedCurve);
  bool UndoLastCurve();
  // With exactly two candidates that have a direction, selects one by the turn between them (or,
  // when they are collinear, by the side of the threading point), as m_bAutoDirInvert and
  // m_bAutoDirInvertCollinear ask; false (nothing selected) otherwise.
  bool AutoSelectCandidate();
  void SelectCandidateByCursor();
  // The candidate's direction where it leaves the chain end (the entry point while the path has
  // no curve yet, then GetCutInDirection).
  bool GetCandidateDirection(int i, AcGeVector3d& dir, AcGePoint3d& base) const;
  // The candidate's direction where it leaves the entry point.
  bool GetCutInDirection(int i, AcGeVector3d& dir, AcGePoint3d& base) const;
  bool IsClosedCurve(const AcDbCurve* curve) const;
  // An open curve no longer than the tolerance: its ends meet only because it is that short.
  bool IsShortOpenCurve(const AcDbCurve* curve) const;
  int CandidateCount() const { return static_cast<int>(m_listCandidate.GetCount()); }
  AcDbCurve* CandidateAt(int i) const;
  bool CandidateDirAt(int i) const { return m_arrCandidateDir[i]; }

  // ---- display ----
  // The arrows of the candidates with a direction, and the selected one (index into the
  // returned arrows, -1 none).
  void ComputeArrows(std::vector<PickArrow>& arrows, int& selected) const;
  void DrawCandidateArrows();
  // The compensation side whose normal end, laid off from the contour start, lies nearer the
  // cursor (1 left, 2 right; 0 without a contour), with the arrow's base and unit normal.
  int OffsetSideAt(const AcGePoint3d& cursor, AcGePoint3d& base, AcGeVector3d& normal) const;
  void DrawOffsetDirArrow();
  // Under OEM skin 2: threading point to entry point and exit point to contour end, magenta, on
  // the view's transient layer.
  void DrawLeadLines();
  void RepaintView();
  // Appends the path to model space on layer "Brennic" and hands it to the drawing (the jig then
  // holds none); false when it could not be appended.
  bool AppendPath(AcDbObjectId& id);
  // Said when a new path's tracks cannot be generated (the path is then not added).
  static void ReportTrackFailed();

  // ---- shape selection for automatic programming ----
  enum { kMaxContours = 1000 };
  // A selected curve with the geometry the chaining reads (taken once, when it is selected).
  struct ShapeItem {
    AcDbCurve* curve = nullptr;
    AcDbObjectId id;
    enum Kind { kLine, kArc, kCircle, kPolyline } kind = kLine;
    AcGePoint3d start, end;
    unsigned verts = 0;       // polyline vertices
    bool hostClosed = false;  // the polyline's own closed flag
    AcGePoint3d centre;       // circle
    double radius = 0.0;
  };
  using ShapeWork = std::list<ShapeItem>;
  // Lets the user select shapes until Enter and chains them into closed contours; small single
  // circles become hole centres. The number of contour slots filled, 0 on cancel or when
  // nothing was stored.
  int SelectAndSearch();
  // False when cancelled.
  bool SelectShapes();
  // Takes a selected line, arc, circle or polyline into the work list.
  void CollectSelected(AcDbObjectId id, ShapeWork& work);
  void ChainSelected(ShapeWork& work);
  // The chain from the head with each curve's direction; true when it closes.
  bool ChainFrom(const ShapeItem& head, ShapeWork& work, std::vector<std::pair<ShapeItem, bool>>& chain);
  // The first curve of the work list touching p (taken out of it), with whether its start
  // touches; degenerate lines and short polylines met on the way are erased.
  bool FindConnected(const AcGePoint3d& p, ShapeWork& work, ShapeItem& found, bool& startTouches);
  void ExtractHoleCentres();
  bool IsDegenerate(const ShapeItem& item) const;
  bool IsClosedPline(const ShapeItem& item) const;
  void EraseCoincident(const ShapeItem& item);
  static void HighlightEntity(const AcDbObjectId& id, bool on);

  int m_nContourCount = 0;
  double m_doTlrcContiguous;
  CList<AcDbCurve*, AcDbCurve*> m_listContour[kMaxContours];
  CList<bool*, bool*> m_listContourDir[kMaxContours];  // owned flags
  CList<AcDbCurve*, AcDbCurve*> m_listSelectedEnt;
  double m_doSmallCircleRadius = 0.5;
  CList<AcGePoint3d*, AcGePoint3d*> m_listHoleCentre;  // owned

  // ---- jig ----
  DragStatus sampler() override;
  bool update() override { return m_bChanged; }
  AcDbEntity* entity() const override { return m_pPath; }
  CAcDbPath* Path() const { return m_pPath; }

  // ---- data ----
  PickOptions m_options;
  CAcDbPath* m_pPath;
  bool m_bOwnsPath;
  CList<AcDbCurve*, AcDbCurve*> m_listCandidate;
  CArray<bool, bool> m_arrCandidateDir;
  int m_nSel;
  AcGePoint3d m_ptStart, m_ptCutIn, m_ptEnd, m_ptContourEnd;
  int m_nMode;
  int m_nOffsetType;   // 0 none, 1 left, 2 right (typed at the direction prompt)
  int m_nOffsetValue;  // micrometres
  AcGePoint3d m_ptCur;
  DragStatus m_status;
  bool m_bChanged;
  CWnd* m_pView;
  CString m_strPrompt[kPromptCount];
  bool m_bAutoDir;                  // choose between two candidates without input
  bool m_bAutoDirInvert;            // the other of the two
  bool m_bAutoDirInvertCollinear;   // the other once more when the two are collinear
  int m_nCurveCount = 0;  // contour curves in the drawing, counted at the entry search

 protected:
  // Called whenever the arrows are computed for the view (preview entities keep them).
  virtual void OnArrows(const std::vector<PickArrow>& arrows, int selected);

 private:
  double Tol() const;
  double ArrowSize() const;
  void Say(const CString& text) const;
  // The text typed for the last drag, trimmed (and upper-cased when asked).
  CString TypedText(bool upper);
  void RemoveCandidateAt(int i, bool deleteCurve);
  // Candidate i with its length, when that is known and long enough to give a direction.
  AcDbCurve* DirectionCandidate(int i, double& len) const;
  // True once the chain holds more curves than the drawing gives (the entry curve may count
  // twice, a closed one three times): it has gone round without coming back to the entry point.
  bool ChainHasGoneRound() const;
  // Files the ends of the curves the chaining may follow; the drawing does not change while a
  // contour is picked, so this is done once per entry point.
  void BuildChainIndex();

  bool Near(const AcGePoint3d& a, const AcGePoint3d& b) const { return a.distanceTo(b) <= m_doTlrcContiguous; }
  void ReleaseShapes();
  std::unordered_set<intptr_t> m_setSelectedEnt;  // ids of the selected-entity list, for the duplicate test
  bool m_bContoursFullSaid = false;

  // The curves the chaining may follow (drawing order), built at the first search after the
  // entry point, and the number of curves too short to follow.
  CCurveEndIndex m_chainIndex;
  int m_nShortCurves = 0;
};

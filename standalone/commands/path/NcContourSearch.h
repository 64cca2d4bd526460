// CNcContourSearch: the walk along drawn curves that the path commands share. From the point where
// the walk stands it finds every piece of curve along which the path can go on (copies of the
// drawing's curves, reversed, split and cut back at crossings), lets the mouse choose one by its
// direction, moves the chosen piece into the path and draws the pieces as arrows.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGePoint2d.h"

class CAcDbEntity;
class CAcGeCurve2d;
class CAcGeLine2d;
class CAcGePath2d;
class CNcCommandView;

class CNcViewport;

// An arrow from s along the angle: a line of length u and a filled head through the tip and the
// points u/2 along and halfWidth to either side.
void NcDrawArrow(CDC* pDC, CNcViewport* pViewport, const CAcGePoint2d& s, double angle, double u, double halfWidth,
                 COLORREF colour);

class CNcContourSearch {
public:
  // The walk of the path commands (reversal and closing tests) or of the wizard (neither; the ends
  // of a curve are found by distance).
  enum class Mode { PathCommand, Wizard };
  CNcContourSearch(CNcCommandView* pView, Mode mode, bool resetSelectionOnClear);
  ~CNcContourSearch();
  CNcContourSearch(const CNcContourSearch&) = delete;
  CNcContourSearch& operator=(const CNcContourSearch&) = delete;

  // The foot of P on the nearest curve within 3 pixels becomes the cut point and the end of the
  // lead-in line (for the path commands the curve's end when the search would take the foot to
  // lie there); 0 when no curve is that near.
  int PickCutPoint(const CAcGePoint2d& P, CAcGeLine2d* pLeadLine);
  // The candidates from P; 0 when there is none or the walk is back at the cut point.
  int FindCandidates(const CAcGePoint2d& P);
  // The selected candidate into the path; 1 when one was taken.
  int TakeCandidate();
  void ClearCandidates();
  // Selects the candidate that leaves its start most nearly towards the cursor.
  void ChooseByDirection(const CAcGePoint2d& cursor);
  // Every candidate as an arrow along its start direction, red, the selected one green on top.
  void DrawCandidateArrows(CDC* pDC);
  // The width of the gap where a walk stands that cannot go on: the distance from P to the nearest
  // end of a drawn curve that does not lie on the walk, or to the cut point, that does not lie at
  // P; -1 when there is none.
  double GapAt(const CAcGePoint2d& P) const;

  int CurveCandidates(CAcDbEntity* pEntity, const CAcGePoint2d& P);
  int CircleCandidates(CAcDbEntity* pEntity, const CAcGePoint2d& P);
  // Cuts k back at the first crossing and the cut point and appends it; 0 when k runs straight
  // back along the entity the walk came by (the caller then deletes k).
  int AddCandidate(CAcGeCurve2d* k, INT sourceId);

  // k, a line, runs back over the line the walk took last (an edge drawn as two lines that
  // overlap in part).
  bool RunsBackAlongLast(CAcGeCurve2d* k) const;
  // Of two line candidates that leave the point the same way, the shorter lying on the longer,
  // only the longer stays.
  void DropOverlappedCandidates();
  // A candidate shorter than the point tolerance whose far end another candidate passes within
  // the tolerance is no way of its own: it goes.
  void DropTinyCandidates();
  // The curves of the drawing with an end within the point tolerance of P that the drawing's
  // look for curves through P does not give (a curve shorter than the tolerance, a line whose
  // start lies just before P along it), appended in drawing order.
  void AddCurvesEndingNear(const CAcGePoint2d& P, std::vector<CAcDbEntity*>& through);
  // The candidate of a curve shorter than the point tolerance: it leaves P from its end nearer P.
  int TinyCurveCandidate(CAcDbEntity* pEntity, CAcGeCurve2d* c, const CAcGePoint2d& P);

  int GetCandidateCount() const { return static_cast<int>(candidates.size()); }
  CAcGeCurve2d* GetCandidate(int i) const { return candidates[i].get(); }

  CAcGePath2d* gePath;  // the path's contour, not owned
  CAcGePoint2d currentPoint;
  std::unique_ptr<CAcGePoint2d> entryPoint;
  std::vector<std::unique_ptr<CAcGeCurve2d>> candidates;
  std::vector<INT> candidateSourceIds;
  INT selectedIndex;
  INT lastSourceId;
  INT currentSourceId;

private:
  // The curves' ends in cells of the point tolerance, made at the first look (the drawing does not
  // change while the walk runs).
  std::unordered_map<uint64_t, std::vector<CAcDbEntity*>> m_ends;
  bool m_endsMade = false;
  CNcCommandView* m_pView;
  Mode m_mode;
  bool m_resetSelectionOnClear;
};

// CNcSnapEngine: the object snap of the view. Around the mouse it looks for a characteristic point
// of the drawing (end, middle, centre, node, intersection, perpendicular foot, tangent point,
// quadrant, nearest point), offers it to the running command and marks it in yellow.
#pragma once
#include <vector>

#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGePoint2d.h"

class CAcDbDatabase;
class CAcDbEntity;
class CNcViewport;

// The snap kinds, as the one-shot mode and the found kind hold them.
enum NcSnapKind : int {
  kNcSnapKindNone = 0, kNcSnapKindEnd, kNcSnapKindMid, kNcSnapKindCenter, kNcSnapKindNode,
  kNcSnapKindIntersection, kNcSnapKindPerpendicular, kNcSnapKindTangent, kNcSnapKindQuadrant,
  kNcSnapKindNearest
};

// The aperture around the mouse, in pixels, and the most entities looked at in one search.
constexpr int kNcSnapAperturePixels = 10;
constexpr int kNcSnapMaxCandidates = 16;

// What a search reads of the view: the drawing, its viewport, the document's snap switch and
// whether a running command wants snapping (a command runs and its track flag is nonzero).
struct NcSnapScene {
  CAcDbDatabase* database;
  CNcViewport* viewport;
  INT osnapOn;
  INT commandTracks;
};

class CNcSnapEngine {
public:
  CNcSnapEngine();
  virtual ~CNcSnapEngine();
  // The marker of the found kind at the marker pixel; nothing when nothing was found.
  virtual void Draw(CDC* pDC);

  // 0 runs every kind whose running flag is on; 1-9 only that kind (one-shot).
  void SetMode(int kind) { mode = kind; }
  int GetMode() const { return mode; }
  // Chosen from the menu: a second choice of the same kind goes back to the running modes.
  void ToggleMode(int kind) { mode = mode == kind ? 0 : kind; }
  void Snap(const NcSnapScene& scene, POINT pixel);
  void SnapFrom(const NcSnapScene& scene, const CAcGePoint2d& base, POINT pixel);
  // 1 and the point when the last search found one.
  int GetSnapPoint(double& x, double& y) const;
  void ClearFound() { foundKind = 0; }

  CAcGePoint2d snapPoint;
  INT markerX;
  INT markerY;
  COLORREF markerColor;
  INT foundKind;
  INT mode;

private:
  void Search(const NcSnapScene& scene, const CAcGePoint2d* base, POINT pixel);
  bool Takes(int kind) const;
  std::vector<CAcDbEntity*> candidates;  // not owned; empty between searches
};

// The world point on the infinite line through a and b nearest to p (a when a and b coincide).
CAcGePoint2d NcFootOnLine(const CAcGePoint2d& a, const CAcGePoint2d& b, const CAcGePoint2d& p);

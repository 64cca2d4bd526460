// Running object snaps of the desktop's drawing view: while a point is asked, the cursor's
// point is taken over by the nearest end point, mid point, centre or intersection of a curve
// within the aperture, else by the nearest point on a curve (the curve's own closest point).
// OSMODE chooses the kinds (1 end, 2 mid, 4 centre, 32 intersection, 512 nearest; 16384 turns
// them all off, which F3 and the view's status text toggle). Clicks on the desktop snap; typed
// coordinates and script points do not.
#pragma once
#include <string>

typedef struct _cairo cairo_t;

namespace kes::ed {
enum class SnapKind { kNone, kEnd, kMid, kCenter, kIntersection, kNearest };
struct Snap {
  SnapKind kind = SnapKind::kNone;
  double x = 0, y = 0;  // world point
};
// OSMODE bits of the kinds, and the bit that turns running snaps off.
constexpr int kSnapEnd = 1, kSnapMid = 2, kSnapCenter = 4, kSnapIntersection = 32, kSnapNearest = 512;
constexpr int kSnapsOff = 16384;
// Whether running snaps are on: some kind chosen and the off bit clear.
bool SnapsOn();
// F3: flips the off bit of OSMODE (and says so on the command line).
void ToggleSnaps();
// The snap of a world point with the aperture as a world distance (kNone when nothing lies
// within it or snaps are off).
Snap FindSnap(double x, double y, double aperture);
// The snap at a view pixel, with the aperture of APERTURE pixels.
Snap FindSnapAtPixel(int px, int py);
// The text a snapped pick hands to the command line: the point to the last bit ("x,y").
std::string SnapText(const Snap& s);
// The marker of a snap kind drawn about view pixel (px, py).
void DrawSnapMarker(cairo_t* cr, SnapKind kind, double px, double py);
const char* SnapName(SnapKind kind);
}  // namespace kes::ed

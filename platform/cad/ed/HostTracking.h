// What the drawing view shows at the cursor while the host waits for an input on the desktop:
// a cross for a point, a rubber line from the base point, a rectangle from the first corner, the
// pick box for selecting, and a jig's preview, which follows the cursor.
#pragma once
#include <vector>

struct KesGiPrimitive;
typedef struct _cairo cairo_t;

namespace kes::ed {
enum class TrackKind { kNone, kPoint, kRubberLine, kCorner, kPickBox };
struct Tracking {
  TrackKind kind = TrackKind::kNone;
  double baseX = 0, baseY = 0;  // rubber line and corner: the world base point
  bool jig = false;             // a jig's drag: cursor motion goes to the jig
  bool snaps = false;           // a point is asked: running object snaps apply to clicks
  const std::vector<KesGiPrimitive>* preview = nullptr;  // what the jig drew last
};
const Tracking& CurrentTracking();

// Sets the tracking while one input is asked; the one before comes back at the end. With
// keepOuter a tracking already set stays (an entity pick asks for its point through the
// plain point input).
class TrackingScope {
 public:
  explicit TrackingScope(const Tracking& t, bool keepOuter = false);
  ~TrackingScope();
  TrackingScope(const TrackingScope&) = delete;
  TrackingScope& operator=(const TrackingScope&) = delete;

 private:
  Tracking saved_;
};

// Draws the tracking over the view with the cursor at view pixel (x, y).
void DrawTracking(cairo_t* cr, int x, int y);
}  // namespace kes::ed

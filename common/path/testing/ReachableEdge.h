// The edge a wire of a given compensation can reach beside a drawn contour, worked out on its
// own: the contour is sampled to under 0.1 um of chord error and its scrap side (the side the
// wire runs on) is shrunk by the compensation with a polygon buffer. For a closed contour the
// shrunk side must be one piece the wire can go round (a hole's shrunk inside that is empty or
// falls apart cannot be cut); outside an outline, pockets the wire cannot reach from the outer
// edge are listed (the cut bridges them). The entry on the contour reaches the edge by a way on
// the scrap side (straight where it sees the edge, else round the contour's corners: up a bent
// slot too narrow for the wire), and the threading point must lie on the scrap side.
#pragma once
#include <string>
#include <vector>

namespace kes::reach {

struct Pt {
  double x = 0, y = 0;
};

// A vertex of a drawn contour or of a wire path with the bulge of the piece that leaves it: 0 for
// a line, else the tangent of a quarter of the arc's sweep (positive counter-clockwise).
struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

struct Contour {
  std::vector<Vertex> v;
  bool closed = true;  // the last vertex's piece runs back to the first
};

// The wire's side, looking along the contour's vertex order.
enum class Side { Left, Right };

enum class Verdict {
  Cut,               // the edge can be cut
  Empty,             // nothing of the scrap side keeps the compensation
  FallsApart,        // the shrunk scrap side is in pieces: no path goes round
  TouchesItself,     // the contour touches or crosses itself
  EntryUnreachable,  // no way from the entry to the edge stays on the scrap side
  LeadCrosses,       // the threading point is on the part's side: its way to the edge crosses the contour
};
const char* VerdictName(Verdict v);

struct Reach {
  Verdict verdict = Verdict::Empty;
  // The answer changes within a quarter micrometre of the compensation: a refusal and a cut are
  // both right (a cut is then held to `edge`, the edge a hair inside the compensation).
  bool marginal = false;
  std::vector<std::vector<Pt>> edge;  // polylines (closed rings repeat their first point) to be covered
  Pt start;                           // the point of the edge nearest the entry
  Pt where;                           // the place a refusal names
  std::vector<Pt> pockets;            // a point of each part of the scrap side the wire cannot reach
};

// The contour's points: vertices and arcs sampled to the chord error (a closed contour does not
// repeat its first point); points nearer than 0.1 nm to the one before are dropped. pieceOf, when
// given, is set to the piece (the index of its first vertex) each point and the part of the
// contour from it to the next point lie on.
std::vector<Pt> Sample(const std::vector<Vertex>& v, bool closed, double chord, std::vector<size_t>* pieceOf = nullptr);

// The reachable edge of the contour for the wire on `side` at compensation `comp`, entered at
// `entry` (a point of the contour) and threaded at `thread` when given.
Reach ReachableEdge(const Contour& contour, Side side, double comp, Pt entry, const Pt* thread = nullptr);

std::string Describe(const Reach& r);

// The region a closed ring of points (not repeating its first) holds, grown by `distance` (shrunk
// where it is negative: the region less the band of that width round its boundary, as the shrunk
// side is made), its corners rounded; with sharp set, its walls moved square to themselves and its
// corners kept sharp (mitred) instead: the outer rings of its pieces, counter-clockwise, each
// repeating its first point, the largest first.
std::vector<std::vector<Pt>> GrownRegion(const std::vector<Pt>& ring, double distance, bool sharp = false);

// The regions two closed rings of points (not repeating their first) hold in common (common set),
// or either holds: the outer rings of the pieces, counter-clockwise, each repeating its first
// point, the largest first.
std::vector<std::vector<Pt>> CombinedRegion(const std::vector<Pt>& a, const std::vector<Pt>& b, bool common);

// The region a closed contour holds with its walls moved by `distance` (out where positive), each
// line square to itself and each arc about its centre, its corners sharp where the moved walls
// cross nearest the drawn corner (a line meeting an arc there meets the moved circle, not the
// arc's tangent): its ring, counter-clockwise, repeating its first point, the arcs sampled to the
// chord error. Empty where the moved walls make no region of their own (a wall vanishes or runs
// into another): SharpGrownRegion serves there.
std::vector<Pt> MovedWallsRing(const std::vector<Vertex>& v, double distance, double chord);

// The region a closed contour holds with its walls moved by `distance` (out where positive) where
// MovedWallsRing finds no ring: the sampled contour grown (or shrunk) with round corners, then at
// each drawn corner that rounds the wedge out to where its two moved walls cross nearest it (a
// line meeting an arc meets the moved circle) added (taken away where it shrinks). Walls that run
// into each other leave the material between them: a notch whose walls have crossed is closed,
// its neighbours' moved walls running on across it. The outer rings of its pieces,
// counter-clockwise, each repeating its first point, the largest first.
std::vector<std::vector<Pt>> SharpGrownRegion(const std::vector<Vertex>& v, double distance, double chord);

}  // namespace kes::reach

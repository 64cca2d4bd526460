// Whether a compensated pass keeps its distance from the contour it was made from: every point of
// the pass at least the compensation from every element of the drawn contour, and a closed pass
// that does not run over itself. Both programs hold their passes to it before they write a task,
// so that a part narrower than the wire's path is reported instead of cut into.
#pragma once
#include <memory>
#include <vector>

namespace passclear {

// A line from a to b, or an arc from a to b about c with radius r, start angle a0 and signed
// sweep (counter-clockwise positive).
struct Piece {
  double ax = 0, ay = 0, bx = 0, by = 0;
  bool arc = false;
  double cx = 0, cy = 0, r = 0, a0 = 0, sweep = 0;

  static Piece Line(double ax, double ay, double bx, double by);
  // The arc about (cx, cy) of radius r from angle a0 through the signed sweep.
  static Piece Arc(double cx, double cy, double r, double a0, double sweep);
  // The same arc with its ends as its owner holds them (on the circle at a0 and a0 + sweep, up
  // to rounding).
  static Piece Arc(double cx, double cy, double r, double a0, double sweep, double ax, double ay, double bx, double by);
  double Length() const;
  // The point at the share t (0..1) of the piece.
  void PointAt(double t, double& x, double& y) const;
  // Distance from (x, y) to the piece.
  double DistanceTo(double x, double y) const;
};

// The nearest approach of p to q: the distance, and the point of p where it is reached (where
// they cross, 0 and the crossing).
double Gap(const Piece& p, const Piece& q, double& x, double& y);

// Whether the direction (ux, uy) from an arc's centre lies on its sweep (decided by the chords to
// its ends and its middle, so that a half turn's middle is never taken for its far side).
bool OnSweep(const Piece& a, double ux, double uy);

// The point of the piece nearest to (x, y).
void NearestOn(const Piece& p, double x, double y, double& nx, double& ny);

enum class Fault { None, TooNear, Crossing };

struct Finding {
  Fault fault = Fault::None;
  // Where: the point of the pass that comes too near (or where it runs over itself), and the
  // distance it keeps from the drawn contour there.
  double x = 0, y = 0, distance = 0;
};

// The drawn contour, ready to check passes against it up to the compensation reach.
class ContourClearance {
public:
  ContourClearance(const std::vector<Piece>& contour, double reach);
  // A clearance of no contour yet (it finds nothing) until Reset.
  ContourClearance();
  ~ContourClearance();
  ContourClearance(const ContourClearance&) = delete;
  ContourClearance& operator=(const ContourClearance&) = delete;

  // Makes it ready for another contour: a copy of it, or the pieces themselves (the vector is
  // left empty).
  void Reset(const std::vector<Piece>& contour, double reach);
  void Reset(std::vector<Piece>&& contour, double reach);
  // The same on the caller's pieces themselves, without a copy (unless some line of no length
  // goes): they must stay as they are, and in place, while the clearance is used.
  void Borrow(const std::vector<Piece>& contour, double reach);

  // Checks the pass at the compensation d (at most the reach); points within tol of d pass. With
  // crossings set, a closed contour is first checked for touching or crossing itself
  // (Fault::Crossing, where). With the side of the wire given (sideSign 1 right, -1 left of the
  // contour's way), a point within tol of d but nearer than the fit of the wire's path allows
  // (kWirePathFit) is too near where the part's width there (PartWidthAt) does not fit the wire's
  // path: a neck narrower than the path by less than tol, which the pass goes through.
  Finding Check(const std::vector<Piece>& pass, bool closed, double d, double tol, bool crossings, int sideSign = 0);

  // Where the contour touches or crosses itself (a slit of no width, a figure-eight, a loop
  // meeting its own side): two of its pieces meet that do not follow each other along it (closed:
  // also round its end) within twice the reach (a touch that near lies within the width the pass
  // check measures). Fault::Crossing with the place, or Fault::None.
  Finding TouchesItself(bool closed);

  // Whether no two of the pieces it holds (lines of no length that go left out) but those next to
  // each other (closed: also the last and the first) come within gap of each other; false when
  // two do, or when gap lies beyond its reach (1.25 times the reach it was made for).
  bool KeepsApart(bool closed, double gap);

  // Tells it what an earlier look at the same contour found (after Reset or Borrow): no two of
  // its pieces but those next to each other in it (closed: also its last and first) come within
  // contact (a tenth of a micrometre) of each other. TouchesItself(closed) then finds nothing
  // without a search of its own.
  void KeepsClearOfItself(bool closed);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace passclear

// What of a drawn contour comes near what, asked before the exact searches are made: its pieces
// in one grid, their boxes grown by a reach, answer for the corners of a mouth, for two pieces
// that touch and for a pass that comes too near, each at the cost of the pieces near what is asked
// about, not of the whole contour. Most contours have none of them: the exact searches (each with
// a table of its own) are then not needed. Each answer is sure one way only: true means it is so
// (nothing comes that near); false means that the exact search has to decide.
#pragma once
#include <vector>

#include "common/path/BoxGrid.h"
#include "common/path/PassClearance.h"

namespace passclear {

class ContourNearness {
public:
  // Ready for the contour (which must stay as it is, and in place, while it is used) up to the
  // reach. Its tables keep their room from one contour to the next.
  void Reset(const std::vector<Piece>& contour, double reach);

  // No two starts of pieces (the corners a wire turns round) stand nearer each other than across,
  // at most twice the reach.
  bool CornersApart(double across);

  // No two pieces come nearer each other than gap (at most the reach), but those that follow each
  // other along the contour, directly or through pieces shorter together than chained (closed:
  // also round its end). With chained 0 only the pieces next to each other in the list are left
  // aside.
  bool ApartBeyond(bool closed, double chained, double gap);

  // Every piece of the pass keeps at least gap (at most the reach) from every piece of the
  // contour.
  bool PassKeeps(const std::vector<Piece>& pass, double gap);

private:
  // The grid's owners (pieces) in the cells the piece's stretches meet, each once: visit(owner)
  // answers false to stop, and so does ForNear then.
  template <class Visit>
  bool ForNear(const Piece& p, const Box& box, Visit visit);

  const std::vector<Piece>* m_contour = nullptr;
  double m_reach = 0, m_cell = 1;
  // Each piece's box, not grown; the boxes of the stretches in the grid, grown by the reach, and
  // their pieces; the length of the contour before each piece, and the whole length last.
  std::vector<Box> m_boxes, m_stretches;
  std::vector<int> m_owners;
  std::vector<double> m_along;
  BoxGrid m_grid;
};

}  // namespace passclear

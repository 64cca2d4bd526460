// The taper passes of an open chain held to the chain's ends as the one-pass command's pass is:
// a pass going by the chain's start or end nearer than the compensation, within the tolerance of
// the nodes, is refused naming that end and the gap's width, with the one-pass command's words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/trackgen/ClearanceMessages.h"
#include "plugin/trackgen/LeadInContour.h"
#include "plugin/trackgen/TaperPassClearance.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class TaperChainEnd : public tgtest::GeneratorTest {};

// An upright pass (both faces alike) through the points, its track owning its nodes.
struct UprightPass {
  CAcDbTrack4Axis track;
  CTrack4AxisPtrList tracks;
  explicit UprightPass(const std::vector<AcGePoint2d>& pts) {
    for (const AcGePoint2d& p : pts) {
      auto* n = new CAcDbTrack4AxisNode;
      n->m_ptLower.set(p.x, p.y, 0.0);
      n->m_ptUpper.set(p.x, p.y, 0.0);
      track.m_listTrackPoint.AddTail(n);
    }
    tracks.AddTail(&track);
  }
};

// A 40 x 30 plate with a slot w wide and h deep at x0 on its top edge, the chain entered on the
// slot's right wall 0.1 above the floor and walked up it and clockwise round the plate to the
// mouth's left corner (x0, 30), the wire on the left at d: up the right wall at d from it, which
// goes by the chain's end at w - d, round the mouth's right corner and the plate, along the top
// edge to above the end. The corners' arcs in chords of a 64th of a turn.
struct SlotChain {
  LeadInContour drawn;
  std::vector<AcGePoint2d> pass;
};

SlotChain ChainEndingAtTheMouth(double x0, double w, double h, double d) {
  SlotChain out;
  const double x1 = x0 + w, entry = 30 - h + 0.1;
  const std::vector<AcGePoint2d> corners{{x1, entry}, {x1, 30}, {40, 30}, {40, 0}, {0, 0}, {0, 30}, {x0, 30}};
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    out.drawn.pieces.push_back(
        passclear::Piece::Line(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y));
  out.drawn.closed = false;
  out.drawn.side = -1;
  out.pass.emplace_back(x1 - d, entry);
  // Round each outer corner from one piece's offset to the next's, turning clockwise.
  const double starts[5] = {M_PI, M_PI / 2, 0, -M_PI / 2, M_PI};
  for (int c = 0; c < 5; ++c) {
    const AcGePoint2d& k = corners[static_cast<size_t>(c) + 1];
    for (int s = 0; s <= 16; ++s) {
      const double a = starts[c] - s * (M_PI / 2) / 16;
      out.pass.emplace_back(k.x + d * std::cos(a), k.y + d * std::sin(a));
    }
  }
  out.pass.emplace_back(x0, 30 + d);
  return out;
}

// The slot a micrometre narrower than the wire's path at 0.1: the pass goes up its right wall
// 0.099 from the chain's end at the mouth's left corner, where the wire's path does not fit; it is
// refused naming that corner and the gap of 0.199, as the one-pass command names it. A micrometre
// wider, the pass keeps the compensation from the end and is let through.
TEST_F(TaperChainEnd, PassGoingByTheChainsEndNearerThanTheCompensationIsRefusedWithThePlace) {
  const double x0 = 20.69626259, h = 1.92209349, d = 0.1;
  struct Row {
    double w;
    bool refused;
  };
  for (const Row& row : {Row{0.199, true}, Row{0.201, false}}) {
    SCOPED_TRACE(row.w);
    const SlotChain chain = ChainEndingAtTheMouth(x0, row.w, h, d);
    UprightPass pass(chain.pass);
    printed_.clear();
    std::vector<passclear::BridgedFeature> bridged;
    const bool clear = Check_TaperPassClearance(chain.drawn, pass.tracks, AcGePoint2d(x0 + row.w / 2, 31), 0.0, d,
                                                bridged, false);
    EXPECT_EQ(clear, !row.refused) << printed_;
    if (!row.refused) {
      EXPECT_EQ(printed_, "");
      continue;
    }
    const std::string said = printed_;
    printed_.clear();
    Say_TooNarrow(x0, 30, row.w, 2 * d);
    EXPECT_EQ(said, printed_);
  }
}

}  // namespace

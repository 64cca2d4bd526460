// A slot exactly as wide as the wire's path, closed at its mouth by a face's offset, put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/geometry/tests/ContourCheck.h"
#include "plugin/path/PathLists.h"
#include "plugin/taper/AcDbPath4AxisHelper.h"
#include "plugin/taper/TaperFittingSlots.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {

class TaperFittingSlots : public HostSessionTest {};

struct Chain {
  CGeEnt2dList list{10};
  ~Chain() { DeleteList_Ent(list); }
};

// The 40 x 30 plate drawn counter-clockwise with a slot 8 deep in its top edge: its left wall
// upright at x 20, its mouth `mouth` wide and its floor `floor` wide (the right wall slants when
// they differ), offset by the taper engine at 0.1 on its right (outside the plate), then the slot
// put back where it fits: whether it was, and the offset against the drawn plate (the reach
// oracle: no point of it nearer the plate than the compensation, to a hundredth of a micrometre),
// and how deep it goes into the slot.
TEST_F(TaperFittingSlots, ASlotTheWireFitsIsPutBackAndNoOther) {
  const struct {
    const char* name;
    double mouth, floor;
    bool restored;  // put back, down to the floor's offset at 22.1
    bool entered;   // the offset goes down the slot
  } rows[] = {
      {"exactly as wide as the wire's path", 0.2, 0.2, true, true},
      {"narrower by two thousandths of a micrometre", 0.2 - 2e-6, 0.2 - 2e-6, true, true},
      {"narrower by two hundredths of a micrometre", 0.2 - 2e-5, 0.2 - 2e-5, false, false},
      {"too narrow", 0.15, 0.15, false, false},
      {"as wide at its mouth, narrowing to 0.15 at its floor", 0.2, 0.15, false, false},
      {"wide enough: never cut", 0.45, 0.45, false, true},
  };
  const double d = 0.1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<offtest::Vtx> plate = {{0, 0, 0},           {40, 0, 0},  {40, 30, 0}, {20 + r.mouth, 30, 0},
                                             {20 + r.floor, 22, 0}, {20, 22, 0}, {20, 30, 0}, {0, 30, 0}};
    Chain drawn, offset;
    offtest::BuildList(drawn.list, plate, true);
    offtest::BuildList(offset.list, plate, true);
    std::unique_ptr<CAcDbPath4AxisNew> path(taperfix::NewPath(kTaperDifferentContour));
    CAcDbPath4AxisHelper helper(path.get());
    helper.Offset_Cut(offset.list, d, 1);
    EXPECT_EQ(RestoreFittingSlots(drawn.list, offset.list, d, 1, true, helper.m_doThreshold_Delete), r.restored);
    kes::reach::Contour contour;
    for (const offtest::Vtx& v : plate) contour.v.push_back({v.x, v.y, 0});
    kes::reach::Path way(1);
    double deepest = 1e300;
    for (POSITION pos = offset.list.GetHeadPosition(); pos != nullptr;) {
      CGeEnt2d* e = offset.list.GetNext(pos);
      double x, y;
      e->GetStartPoint(x, y);
      way[0].push_back({x, y, 0});
      if (x > 19.9 && x < 20.6) deepest = std::min(deepest, y);
    }
    ASSERT_FALSE(way[0].empty());
    way[0].push_back(way[0].front());
    EXPECT_EQ(kes::reach::CheckClearance(contour, d, way, 1e-5), "");
    if (r.entered)
      EXPECT_NEAR(deepest, 22.1, 1e-6);
    else
      EXPECT_GT(deepest, 29.9);
  }
}

}  // namespace

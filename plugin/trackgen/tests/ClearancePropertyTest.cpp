// The plain run over generated contours (polygons with inner and outer corners, arc polygons,
// fillets down to half a micrometre, slots and necks on either side of twice the compensation),
// entered at corners, near them and mid-edge, both ways, both sides: every cut keeps the
// compensation from the drawn contour, closes and runs the way picked, or the run refuses and
// says why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin/trackgen/tests/ClearanceCases.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

class ClearanceProperty : public tgtest::GeneratorTest {};

TEST_F(ClearanceProperty, EveryGeneratedCutKeepsTheCompensationOrIsRefused) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    const std::string why = clearcase::RunCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::Describe(c) << "\n" << why;
  }
}

// Seeds that random runs found. Slots narrower than the wire's path entered at the corners of
// their mouth and floor (726 to 2725): the contour made ready for the compensation joined two walls
// into a line across the slot; the pass was then measured against that line, not against what is
// drawn. A polygon entered at the start of a fillet smaller than the compensation on the
// compensated side (4430): the fillet vanishes there, and the pass must still close. An arc
// polygon entered 18 micrometres along an arc from its corner, on the inside (5415): the short piece of the
// arc before the entry is held as its chord and vanishes under the compensation; the start moves
// to the corner, and the pass must still close. A slot 0.08 micrometres narrower than the wire's
// path entered half-way up its wall (69707): the other wall trims the entry's offsets to nothing
// by less than a tenth of a micrometre, and the pass, left to start on them, ran down the slot
// and stopped at its floor; it goes across the mouth and closes, as for any narrower slot.
TEST_F(ClearanceProperty, CasesFoundByRandomRuns) {
  for (uint32_t seed : {726u, 784u, 1383u, 1514u, 2284u, 2725u, 4430u, 5415u, 69707u}) {
    const clearcase::Case c = clearcase::MakeCase(seed);
    const std::string why = clearcase::RunCase(c);
    EXPECT_TRUE(why.empty()) << "seed " << seed << ": " << clearcase::Describe(c) << "\n" << why;
  }
}

// Slots within a micrometre of the wire's path, wider and narrower (from a micrometre wider down
// to a micrometre narrower, through the few nanometres the shared fit rule allows), 5 deep in the
// plate's top edge, at three compensations, entered on either wall and on the floor at its start,
// just after it, half-way and just before its end, both ways, both sides: each is cut (down a slot
// the wire fits, across the mouth of one it does not), keeps the compensation, closes and runs the
// way picked. Slots 6 to 99 nanometres too narrow entered inside them ran down to the floor and
// stopped there.
TEST_F(ClearanceProperty, SlotsAsWideAsTheWirePathWithinAMicrometre) {
  const double tooNarrowBy[] = {-1e-3, -1e-5, 0, 2e-6, 6e-6, 1e-5, 3e-5, 7.9e-5, 9.9e-5, 1.5e-4, 1e-3};
  int failed = 0;
  for (double comp : {0.05741180314, 0.1, 0.192})
    for (double by : tooNarrowBy)
      for (size_t edge : {3u, 4u, 5u})
        for (double at : {0.0, 0.01, 0.5, 0.97})
          for (int way = 0; way < 4; ++way) {
            clearcase::Case c;
            c.name = "slot";
            c.contour = clearcase::SlotPlate(2 * comp - by, 5);
            c.comp = comp;
            c.edge = edge;
            c.at = at;
            c.ccw = way % 2 == 0;
            c.right = way / 2 == 0;
            AcGePoint2d thread;
            auto path = clearcase::CasePath(c, thread);
            std::string why = clearcase::CheckCut(c, *path, thread);
            // The wire goes down a slot it fits and across the mouth of one it does not: none of
            // these is refused.
            if (why.empty() && !path->m_bTrackOK) why = "refused";
            EXPECT_TRUE(why.empty()) << clearcase::Describe(c) << "\n" << why;
            if (!why.empty() && ++failed > 10) return;
          }
}

// A polygon whose corners carry fillets smaller than the compensation on the inside, entered at
// either end of the fillet at (8.22, -3.31), both ways, the compensation inside: that fillet
// (flat enough to be written as its chord) vanishes under the compensation at the very start or
// end of the contour, its neighbours meet as at a sharp corner there, and the pass closes.
TEST_F(ClearanceProperty, EntryAtAFilletSmallerThanTheCompensationCloses) {
  const std::vector<clearcase::V> contour{
      {8.613054518, 5.890918934, 0.3301217977},  {8.612547188, 5.891667767, 0},
      {2.502970336, 8.036512406, 0.007775880655}, {2.489225603, 8.041098859, 0},
      {-5.459152119, 10.55670369, 0.3746548346},  {-5.535027604, 10.52368815, 0},
      {-11.3635216, -1.747007932, 0.2722797469},  {-11.36342804, -1.748065589, 0},
      {-6.296077105, -8.847612659, 0.223483851},  {-6.294385355, -8.848561521, 0},
      {5.08461002, -9.662560091, 0.3048160472},   {5.086093976, -9.661709794, 0},
      {8.222277567, -3.311505474, 0.1044974229},  {8.224316015, -3.303538669, 0}};
  struct Entry {
    size_t edge;
    bool ccw;
  };
  // The fillet's start and end vertex; counter-clockwise the inside is on the left.
  for (const Entry& e : {Entry{12, true}, Entry{13, true}, Entry{12, false}, Entry{13, false}}) {
    clearcase::Case c;
    c.name = "small fillet";
    c.contour = contour;
    c.edge = e.edge;
    c.at = 0;
    c.ccw = e.ccw;
    c.right = !e.ccw;
    c.comp = 0.05799417537;
    const std::string why = clearcase::RunCase(c);
    EXPECT_TRUE(why.empty()) << clearcase::Describe(c) << "\n" << why;
  }
}

// A plate whose half-turn arc (bulge -1 from (9.85,10) to (9.85,30)) bulges through its own left
// edge, turned through 48 angles from 0 to 1.5 rad, entered mid-way along its bottom edge and cut
// on the left (inside) at 0.1: the contour crosses itself, and every one of them is refused as a
// contour that touches itself, at a point where the arc and the left edge meet.
TEST_F(ClearanceProperty, APlateWhoseArcCrossesItsOwnEdgeIsRefusedAsTouchingItself) {
  const std::vector<clearcase::V> plate{{9.85, 0, 0}, {9.85, 10, -1}, {9.85, 30, 0}, {9.85, 40, 0}, {0, 40, 0}, {0, 0, 0}};
  // Where the arc's circle (centre (9.85,20), radius 10) meets the left edge x = 0.
  const double h = std::sqrt(100 - 9.85 * 9.85);
  for (int k = 0; k < 48; ++k) {
    const double a = 1.5 * k / 47, c = std::cos(a), s = std::sin(a);
    clearcase::Case cs;
    cs.name = "plate with its arc through its left edge";
    for (const clearcase::V& v : plate) cs.contour.push_back({c * v.x - s * v.y, s * v.x + c * v.y, v.b});
    cs.edge = 5;
    cs.at = 0.5;
    cs.ccw = true;
    cs.right = false;
    cs.comp = 0.1;
    SCOPED_TRACE(clearcase::Describe(cs));
    AcGePoint2d thread;
    auto path = clearcase::CasePath(cs, thread);
    std::string printed;
    const bool cut = clearcase::CalcTrackSaying(*path, printed);
    EXPECT_FALSE(cut) << "turned " << a;
    EXPECT_TRUE(path->m_listTrack.IsEmpty()) << "turned " << a;
    EXPECT_NE(printed.find("自身相接"), std::string::npos) << "turned " << a << ": " << printed;
    // The point named lies on the left edge where the arc crosses it.
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(printed.c_str() + printed.find("图形在(") + std::strlen("图形在("), "%lf, %lf", &x, &y), 2) << printed;
    const double u = c * x + s * y, v = -s * x + c * y;
    EXPECT_NEAR(u, 0, 0.002) << "turned " << a;
    EXPECT_NEAR(std::fabs(v - 20), h, 0.002) << "turned " << a;
  }
}

// An arc of radius 1000 through a radian (bulge tan 0.25, from (877.58, -479.43) to
// (877.58, 479.43) about the origin), closed by four lines back through a point P inside it, P on
// the middle of one of the 512 steps the touch search follows the arc by (at -0.5 + 255.5/512
// rad), depth below the arc; cut inside at 0.1, entered half-way along the first line. The search
// follows the arc by its chords, which lie up to their sagitta (4.8e-4) inside it: P within half
// of that of the arc is beyond the chord and the contour touches itself there; P four or ten
// sagittas in keeps clear of every chord and is no touch (the run cuts it or finds it too narrow).
TEST_F(ClearanceProperty, APointWithinAnArcsChordsTouchesItAndOneBeyondThemDoesNot) {
  const double sagitta = 1000 * (1 - std::cos(1.0 / 1024));
  struct Row {
    double depth;
    bool touches;
  } rows[] = {{0.25 * sagitta, true}, {0.5 * sagitta, true}, {4 * sagitta, false}, {10 * sagitta, false}};
  for (const Row& r : rows) {
    const double t = -0.5 + 255.5 / 512, pr = 1000 - r.depth;
    const clearcase::V s{1000 * std::cos(-0.5), 1000 * std::sin(-0.5), std::tan(0.25)}, e{1000 * std::cos(0.5), 1000 * std::sin(0.5), 0};
    const clearcase::V p{pr * std::cos(t), pr * std::sin(t), 0};
    clearcase::Case cs;
    cs.name = "arc closed through a point beside it";
    cs.contour = {s, e, {(e.x + p.x) / 2, (e.y + p.y) / 2, 0}, p, {(p.x + s.x) / 2, (p.y + s.y) / 2, 0}};
    cs.edge = 1;
    cs.at = 0.5;
    cs.ccw = true;
    cs.right = false;
    cs.comp = 0.1;
    SCOPED_TRACE(clearcase::Describe(cs) + ", P " + std::to_string(r.depth) + " inside");
    AcGePoint2d thread;
    auto path = clearcase::CasePath(cs, thread);
    std::string printed;
    const bool cut = clearcase::CalcTrackSaying(*path, printed);
    EXPECT_EQ(r.touches, printed.find("自身相接") != std::string::npos) << printed;
    if (r.touches) {
      EXPECT_FALSE(cut);
      // Named at P, where the lines meet the chord.
      double x = 0, y = 0;
      ASSERT_EQ(std::sscanf(printed.c_str() + printed.find("图形在(") + std::strlen("图形在("), "%lf, %lf", &x, &y), 2) << printed;
      EXPECT_LT(std::hypot(x - p.x, y - p.y), 0.01) << printed;
    }
  }
}

// The 40 x 30 plate with a slot from its top edge at x 20, 8 deep, cut outside at 0.1 counter-
// clockwise, entered mid-way along the bottom edge or on the slot's floor: a slot drawn as wide as
// the wire's path, or a thousandth of a micrometre narrower, the pass goes down to 0.1 over the
// floor; a hundredth, a tenth or a whole micrometre narrower, the walls' offsets stand apart and
// the pass goes across the mouth, an entry on the floor reached from there. Never refused.
TEST_F(ClearanceProperty, ASlotWithinNanometresOfTheWirePathIsGoneDownAndANarrowerOneBridged) {
  struct Row {
    double width;
    bool down;
  } rows[] = {{0.2, true}, {0.199999, true}, {0.19999, false}, {0.1999, false}, {0.199, false}};
  for (const Row& r : rows) {
    for (bool onFloor : {false, true}) {
      clearcase::Case c;
      c.name = "slot plate";
      c.contour = clearcase::SlotPlate(r.width, 8);
      c.edge = onFloor ? 4 : 0;
      c.at = 0.5;
      c.comp = 0.1;
      SCOPED_TRACE(clearcase::Describe(c) + (onFloor ? ", on the floor" : ", from outside"));
      AcGePoint2d thread;
      auto path = clearcase::CasePath(c, thread);
      std::string printed;
      const bool cut = clearcase::CalcTrackSaying(*path, printed);
      if (!cut) {
        ADD_FAILURE() << "refused: " << printed;
        continue;
      }
      // The pass: the tracks' points but the lead-in's first and the lead-out.
      std::vector<std::vector<std::pair<double, double>>> tracks;
      for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos;) {
        tracks.emplace_back();
        clearcase::AppendTrackPoints(path->m_listTrack.GetNext(pos)->m_oPolyline, tracks.back());
      }
      if (tracks.size() < 2) {
        ADD_FAILURE() << "no lead-out";
        continue;
      }
      double lowest = HUGE_VAL;
      for (size_t t = 0; t + 1 < tracks.size(); ++t)
        for (size_t i = t == 0 ? 1 : 0; i < tracks[t].size(); ++i) {
          const auto& [x, y] = tracks[t][i];
          EXPECT_GE(clearcase::DistanceToLoop(c.contour, x, y), c.comp - clearcase::kTol) << x << "," << y;
          if (x > 20 && x < 20 + r.width && y > 15) lowest = std::fmin(lowest, y);
        }
      if (r.down) {
        EXPECT_NEAR(lowest, 22 + c.comp, clearcase::kTol);
      } else {
        EXPECT_GT(lowest, 30 - clearcase::kTol);
      }
    }
  }
}

}  // namespace

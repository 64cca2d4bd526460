// PATH4AXIS: the order, names, directions and pauses of the tracks it builds; the offsets of the
// passes checked against the contour; corner-to-corner matching of two shapes through the whole
// command (dialog, picks, placement, one undo step); the refusals and reported build failures;
// and a built path that files and reloads to the same taper task file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/NcSettings.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;
using draw_test::ExpectPoint;
using kes::ui::DialogAccess;

namespace {

// A counter-clockwise square with side a from corner (x, y), entered by a lead-in line from the
// wire hole 2 below the middle of its bottom edge; closed, cut point at the middle of the bottom.
std::unique_ptr<CAcDbPath> LeadSquare(double x, double y, double a) {
  const double m = x + a / 2;
  return MakePath(m, y - 2, {{m, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}, {m, y}}, true);
}

// Distance of p from the boundary of the square [x, x + a] x [y, y + a].
double DistanceToSquare(const CAcGePoint2d& p, double x, double y, double a) {
  const double dx = std::max({x - p.x, 0.0, p.x - (x + a)}), dy = std::max({y - p.y, 0.0, p.y - (y + a)});
  if (dx > 0 || dy > 0) return std::hypot(dx, dy);
  return std::min({p.x - x, x + a - p.x, p.y - y, y + a - p.y});
}

std::vector<CNcTrack4AxisNode> Records(const CNcTrack4Axis& t) {
  std::vector<CNcTrack4AxisNode> v;
  for (POSITION pos = t.m_nodes.GetHeadPosition(); pos;) v.push_back(*t.m_nodes.GetNext(pos));
  return v;
}
CAcGePoint2d Lower(const CNcTrack4AxisNode& n) { return CAcGePoint2d(n.m_doLowerX, n.m_doLowerY); }

class TaperCommand : public path_test::PathFixture {
protected:
  void SetUp() override {
    PathFixture::SetUp();
    dir_ = fs::path(::testing::TempDir()) / ("horvik_taper_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Plugin");
    savedFolder_ = g_pNcSettings->m_strProgramFolder;
    g_pNcSettings->m_strProgramFolder = dir_.string().c_str();
  }
  void TearDown() override {
    g_pNcSettings->m_strProgramFolder = savedFolder_;
    fs::remove_all(dir_);
  }
  // A taper path with the defaults of the section and these values.
  static CAcDbPath4AxisEx* NewTaperPath(int mode, int times, int side, bool innerHole, double boss) {
    auto* p = new CAcDbPath4AxisEx;
    p->ReadDefaultHFParam4Axis();
    p->m_zd_n4AxisType = mode;
    p->m_GY_nTimes = times;
    p->m_GY_nOffsetType = side;
    p->m_GY_bIsNeiKong = innerHole;
    p->m_GY_doTaiJie = boss;
    p->m_GY_doOffset = 0.1;
    p->m_GY_bPauseBeforeTaiJie = 0;
    p->m_GY_bPauseAfterTaiJie = 0;
    p->m_zd_doh = 20;
    p->m_zd_doAngle = 2;
    for (int i = 0; i < 7; ++i) p->m_GY_oTrackParam[i].m_doOffset = i <= times ? 0.02 * (times - i) : 0.0;
    return p;
  }
  std::string LastMessage() const {
    return driver.MessageBoxTexts().empty() ? "" : driver.MessageBoxTexts().back();
  }

  fs::path dir_;
  CString savedFolder_;
};

TEST_F(TaperCommand, TracksComeInCuttingOrderWithTheirDirectionsAndPauses) {
  struct Case {
    const char* what;
    int times, side;
    bool innerHole, pauseBefore, pauseAfter;
    double boss;
    std::vector<std::string> names;
    std::string forward;  // per track but Back: F forward along the contour, B backward
    std::string pauses;   // per track: 1 where it ends with a pause
  };
  const Case cases[] = {
      {"outline, three passes", 2, 2, false, false, true, 3.0,
       {"First", "Second", "Third", "First(T)", "Second(T)", "Third(T)", "Back"}, "FBFFBF", "0000010"},
      {"outline, two passes", 1, 2, false, true, false, 3.0, {"First", "Second", "First(T)", "Second(T)", "Back"},
       "FBBF", "01000"},
      {"inner hole, pause before the boss", 2, 1, true, true, true, 3.0,
       {"First", "First(T)", "Second", "Third", "Back"}, "FFFF", "11000"},
      {"inner hole, boss joined", 1, 1, true, false, false, 3.0, {"First", "Second", "Back"}, "FF", "000"},
      {"no offset", 2, 0, false, false, false, 0.0, {"First", "Back"}, "F", "00"},
      {"no offset with a boss", 2, 0, false, false, false, 3.0, {"First", "First(T)", "Back"}, "FF", "000"},
      {"boss under 0.1", 1, 2, false, false, false, 0.05, {"First", "Second", "Back"}, "FB", "000"},
  };
  const CAcGePoint2d place(100, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CAcDbPath> lower = LeadSquare(0, 0, 10);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewTaperPath(1, c.times, c.side, c.innerHole, c.boss);
    cmd.m_pPath->m_GY_bPauseBeforeTaiJie = c.pauseBefore;
    cmd.m_pPath->m_GY_bPauseAfterTaiJie = c.pauseAfter;
    cmd.m_pLower = lower.get();
    ASSERT_EQ(NcTaperBuildError::kNone, cmd.Build(place));
    CAcDbPath4AxisEx& path = *cmd.m_pPath;
    ASSERT_EQ(static_cast<int>(c.names.size()), path.GetPassCount());
    // The cut point (5, 0) lies 2 above the wire hole, which moved to the placement point.
    const CAcGePoint2d cut(place.x, place.y + 2);
    for (int k = 0; k < path.GetPassCount(); ++k) {
      const CNcTrack4Axis& t = *path.GetPass(k);
      EXPECT_EQ(c.names[k], std::string(t.m_param.m_szName, strnlen(t.m_param.m_szName, 32))) << k;
      EXPECT_EQ(c.pauses[k] == '1', t.m_param.m_byPauseAtEnd == 1) << k;
      const std::vector<CNcTrack4AxisNode> r = Records(t);
      ASSERT_GE(r.size(), 2u) << k;
      // Every track begins where the one before ends; the first at the placement point.
      const CNcTrack4AxisNode& first = r.front();
      if (k == 0) {
        ExpectPoint(place, Lower(first), "first lead");
      } else {
        const CNcTrack4AxisNode prevEnd = Records(*path.GetPass(k - 1)).back();
        ExpectPoint(Lower(prevEnd), Lower(first), "lead");
      }
      if (k + 1 == path.GetPassCount()) {
        ExpectPoint(place, Lower(r.back()), "back ends at the placement point");
        continue;
      }
      // A main pass runs forward from the cut point to the boss; a boss pass forward ends at it.
      const bool boss = c.names[k].find("(T)") != std::string::npos;
      const double dFirst = Lower(r[1]).DistanceTo(cut), dLast = Lower(r.back()).DistanceTo(cut);
      if (boss) {
        EXPECT_EQ(c.forward[k] == 'F', dLast < dFirst) << k;
      } else if (c.boss >= 0.1 && !c.innerHole) {
        EXPECT_EQ(c.forward[k] == 'F', dFirst < dLast) << k;
      }
    }
    EXPECT_EQ(0, std::memcmp(&path.m_ptLeadInLower, &place, sizeof place));
    EXPECT_EQ(0, std::memcmp(&path.m_ptLeadInUpper, &place, sizeof place));
  }
}

TEST_F(TaperCommand, EveryPassRunsAtItsOffsetFromTheLowerContour) {
  std::unique_ptr<CAcDbPath> lower = LeadSquare(0, 0, 10);
  CNcCmdPath4Axis cmd(nullptr, &view);
  cmd.m_pPath = NewTaperPath(1, 2, 2, false, 0.0);
  cmd.m_pLower = lower.get();
  const CAcGePoint2d place(5, -2);  // the wire hole itself: nothing moves
  ASSERT_EQ(NcTaperBuildError::kNone, cmd.Build(place));
  ASSERT_EQ(4, cmd.m_pPath->GetPassCount());
  // Passes 0..2 at 0.1 plus the allowances of the passes from there on: 0.04 + 0.02 + 0, 0.02, 0.
  const double offsets[] = {0.16, 0.12, 0.1};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const std::vector<CNcTrack4AxisNode> r = Records(*cmd.m_pPath->GetPass(k));
    ASSERT_GE(r.size(), 5u);
    // The wire leans by 2 degrees: along an edge the lower point lies offset / cos 2 degrees
    // out, at a corner sqrt 2 times that; the cut point's ends lie on its edge.
    const double edge = offsets[k] / std::cos(2.0 * M_PI / 180.0);
    int corners = 0;
    for (size_t i = 1; i < r.size(); ++i) {
      const CAcGePoint2d p = Lower(r[i]);
      // Right of a counter-clockwise square is outside it.
      EXPECT_FALSE(p.x > 0 && p.x < 10 && p.y > 0 && p.y < 10) << i;
      const double d = DistanceToSquare(p, 0, 0, 10);
      const bool atCorner = std::fabs(d - edge * std::sqrt(2.0)) < 1e-6;
      EXPECT_TRUE(atCorner || std::fabs(d - edge) < 1e-6) << i << " at " << d;
      corners += atCorner;
    }
    EXPECT_EQ(4, corners);
    EXPECT_NEAR(0.0, Lower(r[1]).x - 5.0, 1e-6);  // the lead line through the cut point
  }
  // The upper contour leans by tan(2 degrees) x 20 from the lower one.
  const std::vector<CNcTrack4AxisNode> r = Records(*cmd.m_pPath->GetPass(2));
  const double lean = std::tan(2.0 * M_PI / 180.0) * 20.0;
  for (size_t i = 1; i < r.size(); ++i) {
    const double d = std::hypot(r[i].m_doUpperX - r[i].m_doLowerX, r[i].m_doUpperY - r[i].m_doLowerY);
    EXPECT_NEAR(lean, d, lean * 0.5) << i;
  }
}

TEST_F(TaperCommand, TwoShapesAreMatchedCornerToCornerThroughTheWholeCommand) {
  // Lower: square of 10; upper: square of 6 further right, same corner count.
  CAcDbPath* lower = LeadSquare(0, 0, 10).release();
  CAcDbPath* upper = LeadSquare(32, 2, 6).release();
  Enter({lower, upper});
  {
    CAcDbPath4AxisEx defaults;
    defaults.ReadDefaultHFParam4Axis();
    defaults.m_zd_n4AxisType = 0;
    defaults.m_GY_nTimes = 0;
    defaults.m_GY_nOffsetType = 0;
    defaults.m_GY_doTaiJie = 0;
    defaults.WriteDefaultHFParam4Axis();
  }
  const int entities = view.db.GetCount();
  driver.OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  auto* cmd = Start<CNcCmdPath4Axis>();
  EXPECT_EQ(2, view.cursor);
  EXPECT_EQ(0, view.keyRouting);  // the view keeps the keys while the command runs
  ASSERT_EQ(1, cmd->Start());
  EXPECT_EQ(1, cmd->step);
  Click(38, 5);  // the upper path
  EXPECT_EQ(2, cmd->step);
  Click(10, 5);  // the lower path
  ASSERT_EQ(3, cmd->step);
  Click(100, 100);
  EXPECT_FALSE(Running());
  EXPECT_EQ(1, view.keyRouting);
  const std::vector<CAcDbPath4AxisEx*> made = All<CAcDbPath4AxisEx>();
  ASSERT_EQ(1u, made.size());
  EXPECT_EQ(entities + 1, view.db.GetCount());
  // Every corner of the lower square is paired with the matching corner of the upper one.
  ASSERT_EQ(2, made[0]->GetPassCount());  // no offset: one pass and the return
  const std::vector<CNcTrack4AxisNode> r = Records(*made[0]->GetPass(0));
  const double cornersLower[4][2] = {{10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const double cornersUpper[4][2] = {{38, 2}, {38, 8}, {32, 8}, {32, 2}};
  // Both wire holes, (5, -2) below and (35, 0) above, moved to the clicked placement point.
  const CAcGePoint2d place = made[0]->m_ptLeadInLower;
  EXPECT_LT(place.DistanceTo(CAcGePoint2d(100, 100)), 0.5);
  const double lx = place.x - 5, ly = place.y + 2, ux = place.x - 35, uy = place.y;
  for (int k = 0; k < 4; ++k) {
    bool found = false;
    for (const CNcTrack4AxisNode& n : r)
      if (std::hypot(n.m_doLowerX - (cornersLower[k][0] + lx), n.m_doLowerY - (cornersLower[k][1] + ly)) < 1e-6) {
        found = true;
        EXPECT_NEAR(cornersUpper[k][0] + ux, n.m_doUpperX, 1e-6) << k;
        EXPECT_NEAR(cornersUpper[k][1] + uy, n.m_doUpperY, 1e-6) << k;
      }
    EXPECT_TRUE(found) << k;
  }
  // One undo step takes it out again; the picked paths stay.
  view.undo.Undo();
  EXPECT_EQ(0u, All<CAcDbPath4AxisEx>().size());
  EXPECT_EQ(entities, view.db.GetCount());
}

// Adds sync records (each a point image) to a path.
void AddSyncRecords(CAcDbPath& path, const std::vector<CAcGePoint2d>& points) {
  for (const CAcGePoint2d& p : points) {
    tagAcGePathRecord r{};
    p.PutImage(r.m_byData, kAcGeLivePointTypeWord);
    path.GetGePath()->AddRecord(r);
  }
}

TEST_F(TaperCommand, TwoShapesWithSyncPointsAreMatchedAtThemAndUnequalPieceCountsBuildNothing) {
  struct Case {
    const char* what;
    std::vector<CAcGePoint2d> upperSync, lowerSync;
    NcTaperBuildError result;
  };
  // Lower: square of 10 entered from (5, -2); upper: square of 6 entered from (35, 0).
  const Case cases[] = {
      {"one sync point each: the upper edge middle meets the lower corner", {{35, 8}}, {{10, 10}}, NcTaperBuildError::kNone},
      {"two against one", {{35, 8}, {32, 5}}, {{10, 10}}, NcTaperBuildError::kPieceCount},
      {"upper sync points only, the lower contour stays whole", {{35, 8}}, {}, NcTaperBuildError::kPieceCount},
  };
  const CAcGePoint2d place(100, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CAcDbPath> lower = LeadSquare(0, 0, 10), upper = LeadSquare(32, 2, 6);
    AddSyncRecords(*upper, c.upperSync);
    AddSyncRecords(*lower, c.lowerSync);
    CNcCmdPath4Axis cmd(nullptr, &view);
    cmd.m_pPath = NewTaperPath(0, 0, 0, false, 0.0);
    cmd.m_pUpper = upper.get();
    cmd.m_pLower = lower.get();
    ASSERT_EQ(c.result, cmd.Build(place));
    if (c.result != NcTaperBuildError::kNone) {
      EXPECT_EQ(0, cmd.m_pPath->GetPassCount());
      continue;
    }
    // Back to drawing coordinates: each contour moved from its wire hole to the placement point.
    const CAcGePoint2d du(place.x - 35, place.y - 0), dl(place.x - 5, place.y + 2);
    const std::vector<CNcTrack4AxisNode> r = Records(*cmd.m_pPath->GetPass(0));
    ASSERT_GE(r.size(), 4u);
    int atSync = 0;
    // After the lead node at the wire holes:
    for (size_t i = 1; i < r.size(); ++i) {
      const CNcTrack4AxisNode& n = r[i];
      const CAcGePoint2d lo(n.m_doLowerX - dl.x, n.m_doLowerY - dl.y), up(n.m_doUpperX - du.x, n.m_doUpperY - du.y);
      // every pair lies on its own contour.
      EXPECT_LT(DistanceToSquare(lo, 0, 0, 10), 1e-6);
      EXPECT_LT(DistanceToSquare(up, 32, 2, 6), 1e-6);
      if (lo.DistanceTo(CAcGePoint2d(10, 10)) < 1e-6) {
        ++atSync;
        ExpectPoint(CAcGePoint2d(35, 8), up, "sync pair");
      }
    }
    EXPECT_GE(atSync, 1);
  }
}

TEST_F(TaperCommand, RefusalsAndFailedBuildsLeaveTheDrawingUnchanged) {
  CAcDbPath* lower = LeadSquare(0, 0, 10).release();
  Enter({lower});
  const int entities = view.db.GetCount();
  auto writeDefaults = [](int mode, double boss) {
    CAcDbPath4AxisEx defaults;
    defaults.ReadDefaultHFParam4Axis();
    defaults.m_zd_n4AxisType = mode;
    defaults.m_GY_nTimes = 0;
    defaults.m_GY_nOffsetType = 2;
    defaults.m_GY_doOffset = 0.1;
    defaults.m_GY_doTaiJie = boss;
    defaults.WriteDefaultHFParam4Axis();
  };
  // Variable taper: refused at the start with a message.
  writeDefaults(2, 1.0);
  driver.OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  {
    auto* cmd = Start<CNcCmdPath4Axis>();
    EXPECT_EQ(0, cmd->Start());
    EXPECT_EQ(g_pNcLangStrings->Text(NcText::TaperVariableRefused), CString(LastMessage().c_str()));
    view.running = nullptr;
    delete cmd;
  }
  // Cancel in the dialog.
  driver.OnDialog([](DialogAccess& d) { d.Click(IDCANCEL, nullptr); });
  {
    CNcCmdPath4Axis cmd(nullptr, &view);
    EXPECT_EQ(0, cmd.Start());
  }
  // A boss longer than the contour: reported, nothing added, the command ends.
  writeDefaults(1, 100.0);
  driver.OnDialog([](DialogAccess& d) { d.Click(IDOK, nullptr); });
  auto* cmd = Start<CNcCmdPath4Axis>();
  ASSERT_EQ(1, cmd->Start());
  EXPECT_EQ(2, cmd->step);
  Click(10, 5);
  ASSERT_EQ(3, cmd->step);
  Click(50, 50);
  EXPECT_FALSE(Running());
  EXPECT_EQ("Boss length err!", LastMessage());
  EXPECT_EQ(entities, view.db.GetCount());
  EXPECT_EQ(0u, All<CAcDbPath4AxisEx>().size());

  // A path with nothing but the lead-in has no contour.
  std::unique_ptr<CAcDbPath> bare = MakePath(0, 0, {{1, 0}}, false);
  CNcCmdPath4Axis direct(nullptr, &view);
  direct.m_pPath = NewTaperPath(1, 0, 2, false, 0.0);
  direct.m_pLower = bare.get();
  EXPECT_EQ(NcTaperBuildError::kContour, direct.Build(CAcGePoint2d(0, 0)));
  EXPECT_EQ(0, direct.m_pPath->GetPassCount());
}

TEST_F(TaperCommand, ContourOfLinesAndArcsFollowsTheArcWithinItsChordError) {
  // Lead-in, a line, a half circle of radius 5 (clockwise over the top), a line back.
  std::unique_ptr<CAcDbPath> p =
      MakePath(0, -1, {{0, 0}, {10, 0}, {20, 0, true, 15, 0, 0}, {20, -5}}, false);
  CAcGePoint2dArray pts;
  ASSERT_TRUE(CNcCmdPath4Axis::ContourOf(*p, pts));
  ASSERT_GE(pts.GetSize(), 5);
  ExpectPoint(CAcGePoint2d(0, 0), pts[0], "cut point");
  ExpectPoint(CAcGePoint2d(10, 0), pts[1], "line end");
  ExpectPoint(CAcGePoint2d(20, -5), pts[pts.GetSize() - 1], "last");
  // Chord step 2 acos(1 - 0.001 / 5) 5 and the half circle's length 5 pi.
  const double s = 2 * std::acos(1 - 0.001 / 5) * 5;
  const int n = static_cast<int>(std::ceil(5 * M_PI / s));
  EXPECT_EQ(2 + n + 1, pts.GetSize());
  for (int i = 2; i < 2 + n; ++i) EXPECT_NEAR(5.0, pts[i].DistanceTo(CAcGePoint2d(15, 0)), 1e-9) << i;
  // Every chord stays within 0.001 of the arc.
  for (int i = 2; i <= 2 + n; ++i) {
    const CAcGePoint2d mid((pts[i - 1].x + pts[i].x) / 2, (pts[i - 1].y + pts[i].y) / 2);
    EXPECT_LE(5.0 - mid.DistanceTo(CAcGePoint2d(15, 0)), 0.001 + 1e-9) << i;
  }
}

TEST_F(TaperCommand, AnArcsEndAtACornerTheTaperMovesOutGetsAShortChord) {
  // The same contour: the line turns right into the half circle at (10, 0) (which runs
  // counter-clockwise under its centre), and the half circle turns back into the last line. A
  // face grown to the left moves the corner at (10, 0) out past the arc's start; with the wire
  // going round it outside (or on the contour) the arc's first chord is 0.01 long there. No other
  // end gets one: the turn back at (20, 0) moves no face out past the arc's end.
  std::unique_ptr<CAcDbPath> p =
      MakePath(0, -1, {{0, 0}, {10, 0}, {20, 0, true, 15, 0, 0}, {20, -5}}, false);
  CAcGePoint2dArray plain;
  ASSERT_TRUE(CNcCmdPath4Axis::ContourOf(*p, plain));
  const struct {
    int grow, wire;
    bool chord;
  } rows[] = {{-1, 0, true}, {-1, -1, true}, {-1, 1, false}, {1, 0, false}, {1, 1, false}, {0, -1, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE("grow " + std::to_string(r.grow) + ", wire " + std::to_string(r.wire));
    CAcGePoint2dArray pts;
    ASSERT_TRUE(CNcCmdPath4Axis::ContourOf(*p, pts, r.grow, r.wire));
    ASSERT_EQ(pts.GetSize(), plain.GetSize() + (r.chord ? 1 : 0));
    if (!r.chord) {
      for (int i = 0; i < pts.GetSize(); ++i) ExpectPoint(plain[i], pts[i], "as without the taper");
      continue;
    }
    ExpectPoint(CAcGePoint2d(10, 0), pts[1], "line end");
    EXPECT_NEAR(5.0, pts[2].DistanceTo(CAcGePoint2d(15, 0)), 1e-9);
    EXPECT_NEAR(0.01, pts[2].DistanceTo(pts[1]), 1e-6);
    EXPECT_LT(pts[2].y, 0.0);  // on the arc, under its centre
    for (int i = 3; i < pts.GetSize(); ++i) ExpectPoint(plain[i - 1], pts[i], "the rest as without the taper");
  }
}

TEST_F(TaperCommand, AnArcGetsAPointWhereTheTaperMovesACornerInAlongIt) {
  // The same contour. A face moved by g to the right moves the line to y = -g and the half
  // circle out to radius 5 + g: they meet past the corner (10, 0), and the arc gets a point under
  // that crossing, for the taper's lean; where the wire goes inside the corner (on the right), for
  // its compensation at the lower face and the lean plus the compensation at the upper one too.
  std::unique_ptr<CAcDbPath> p =
      MakePath(0, -1, {{0, 0}, {10, 0}, {20, 0, true, 15, 0, 0}, {20, -5}}, false);
  CAcGePoint2dArray plain;
  ASSERT_TRUE(CNcCmdPath4Axis::ContourOf(*p, plain));
  const CAcGePoint2d centre(15, 0);
  // The point of the arc under the crossing of y = -g with the circle of 5 + g.
  auto under = [&](double g) {
    const double x = 15 - std::sqrt((5 + g) * (5 + g) - g * g);
    const double len = std::hypot(x - 15, g);
    return CAcGePoint2d(15 + 5 * (x - 15) / len, -5 * g / len);
  };
  const struct {
    const char* what;
    int wire;
    double lean, comp;
    std::vector<double> moves;  // the g of each point the arc gets
  } rows[] = {
      {"the taper alone", 0, 1.0, 0.0, {1.0}},
      {"the wire inside the corner", 1, 1.0, 0.1, {0.1, 1.0, 1.1}},
      {"the wire outside the corner", -1, 1.0, 0.1, {1.0}},
      {"no lean", 1, 0.0, 0.1, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    CAcGePoint2dArray pts;
    ASSERT_TRUE(CNcCmdPath4Axis::ContourOf(*p, pts, 1, r.wire, r.lean, r.comp));
    ASSERT_EQ(pts.GetSize(), plain.GetSize() + static_cast<int>(r.moves.size()));
    for (const double g : r.moves) {
      const CAcGePoint2d want = under(g);
      double nearest = 1e300;
      for (int i = 0; i < pts.GetSize(); ++i) nearest = std::min(nearest, pts[i].DistanceTo(want));
      EXPECT_LT(nearest, 1e-9) << "g " << g;
    }
    // Every other point as without the taper, in order; the arc's points all on it, in order.
    int k = 0;
    double last = -M_PI - 0.1;  // the arc runs from (10, 0) under its centre to (20, 0)
    for (int i = 0; i < pts.GetSize(); ++i) {
      if (k < plain.GetSize() && pts[i].DistanceTo(plain[k]) < 1e-12) ++k;
      if (i >= 2 && i < pts.GetSize() - 1) {
        EXPECT_NEAR(5.0, pts[i].DistanceTo(centre), 1e-9) << i;
        const double along = std::atan2(pts[i].y, pts[i].x - 15);
        EXPECT_GT(along, last) << i;
        last = along;
      }
    }
    EXPECT_EQ(k, plain.GetSize());
  }
}

TEST_F(TaperCommand, TheBuiltPathFilesAndReloadsToTheSameTaskFile) {
  std::unique_ptr<CAcDbPath> lower = LeadSquare(0, 0, 10);
  CNcCmdPath4Axis cmd(nullptr, &view);
  cmd.m_pPath = NewTaperPath(1, 1, 2, false, 3.0);
  cmd.m_pLower = lower.get();
  ASSERT_EQ(NcTaperBuildError::kNone, cmd.Build(CAcGePoint2d(20, 20)));
  auto task = [](CAcDbPath4AxisEx& p) {
    return CaptureArchive([&](CArchive& ar) {
      int headers = 0, moves = 0;
      p.WriteTaskHeaders(ar, headers);
      ASSERT_EQ(1, p.WriteTaskLeadIn(ar, moves, 0, 0));
      ASSERT_EQ(1, p.WriteTaskSegments(ar, moves, 0, 0));
    });
  };
  const std::string before = task(*cmd.m_pPath);
  ASSERT_FALSE(before.empty());
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    cmd.m_pPath->Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CAcDbPath4AxisEx loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
  }
  EXPECT_EQ(cmd.m_pPath->GetPassCount(), loaded.GetPassCount());
  EXPECT_EQ(before, task(loaded));
}

}  // namespace

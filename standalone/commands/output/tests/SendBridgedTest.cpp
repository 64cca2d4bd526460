// The binary task roads and a slot the wire's path cannot enter: SENDCUTTASKNTIMES (a multi-pass
// path made by the pass builder) and SENDPATH4AXIS (a taper path) write the task of a 40 x 30
// plate whose top edge holds a slot 0.15 wide, cut outside at 0.1 from an entry outside the slot,
// and name the slot once, at a point of its narrow place on the drawn contour, as the single-path
// roads do; a plain plate is written without a word. The taper engine's lower face goes across
// the slot's mouth as the pass builder's passes do, and so does a taper path of upright wire whose
// lower face runs straight over the mouth.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/ReachableEdge.h"
#include "common/path/testing/TaperEdge.h"
#include "common/path/testing/TaperOutlines.h"
#include "common/path/testing/TaperTaskPath.h"
#include "standalone/commands/output/NcSendCommands.h"
#include "standalone/commands/output/tests/SendFixture.h"
#include "standalone/commands/path/NcCmdPath4Axis.h"
#include "standalone/path/NcPassTrackBuilder.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/path/tests/TaperTestUtil.h"

namespace send_test {
namespace {

constexpr double kComp = 0.1;

// How the road's path is made: by the pass builder (CREATENTIMES3B), by the taper engine (PATH4AXIS
// at a constant taper of 3 degrees), or a taper path of upright wire whose lower face runs round
// the plate at 0.1 on mitred corners, straight over any slot's mouth.
enum class Road { MultiPass, Taper, TaperBridged };

// The plate counter-clockwise from (20,0) on its bottom edge, the slot's walls at x 20 and 20.15
// down to y 22.
const std::vector<PathStep> kSlotPlate = {{40, 0},     {40, 30}, {20.15, 30}, {20.15, 22}, {20, 22},
                                          {20, 30},    {0, 30},  {0, 0},      {20, 0}};
const std::vector<PathStep> kPlate = {{40, 0}, {40, 30}, {0, 30}, {0, 0}, {20, 0}};

// The distance from (x, y) to the drawn outline (the entry (20,0) first).
double ToOutline(const std::vector<PathStep>& steps, double x, double y) {
  double best = 1e300, ax = 20, ay = 0;
  for (const PathStep& s : steps) {
    const double vx = s.x - ax, vy = s.y - ay, l2 = vx * vx + vy * vy;
    const double t = l2 > 0 ? std::fmax(0.0, std::fmin(1.0, ((x - ax) * vx + (y - ay) * vy) / l2)) : 0.0;
    best = std::fmin(best, std::hypot(x - ax - t * vx, y - ay - t * vy));
    ax = s.x, ay = s.y;
  }
  return best;
}

struct Case {
  const char* name;
  Road road;
  const std::vector<PathStep>* outline;
  bool slotNamed;
};


class SendBridgedTest : public SendFixture {
protected:
  void SetUp() override {
    SendFixture::SetUp();
    saved_ = {g_pNcSettings->m_GY_nTimes, g_pNcSettings->m_GY_nOffsetType, g_pNcSettings->m_GY_bIsNeiKong};
    savedOffsets_ = {g_pNcSettings->m_GY_doOffset, g_pNcSettings->m_GY_doTaiJie,
                     g_pNcSettings->m_GY_oTrackParam[0].m_doOffset, g_pNcSettings->m_GY_oTrackParam[1].m_doOffset};
    // Two passes on the right, the last at the wire offset 0.1, no step left standing.
    g_pNcSettings->m_GY_nTimes = 1;
    g_pNcSettings->m_GY_nOffsetType = 2;
    g_pNcSettings->m_GY_doOffset = kComp;
    g_pNcSettings->m_GY_doTaiJie = 0;
    g_pNcSettings->m_GY_bIsNeiKong = 0;
    g_pNcSettings->m_GY_oTrackParam[0].m_doOffset = 0.05;
    g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = 0.0;
    g_pNcLangStrings->FillChinese();
  }
  void TearDown() override {
    g_pNcSettings->m_GY_nTimes = saved_[0];
    g_pNcSettings->m_GY_nOffsetType = saved_[1];
    g_pNcSettings->m_GY_bIsNeiKong = saved_[2];
    g_pNcSettings->m_GY_doOffset = savedOffsets_[0];
    g_pNcSettings->m_GY_doTaiJie = savedOffsets_[1];
    g_pNcSettings->m_GY_oTrackParam[0].m_doOffset = savedOffsets_[2];
    g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = savedOffsets_[3];
    g_pNcLangStrings->FillEnglish();
    SendFixture::TearDown();
  }

  // What the message boxes said from the one numbered `before` on, a line each.
  std::string SaidSince(size_t before) {
    const std::vector<std::string>& texts = driver->MessageBoxTexts();
    std::string said;
    for (size_t i = before; i < texts.size(); ++i) said += texts[i] + "\n";
    return said;
  }

  // The multi-pass path of the source, from and back to its start, built and added to the drawing
  // with it; null when the builder could not make it.
  CAcDbPathNTimes* BuildMultiPass(std::unique_ptr<CAcDbPath> source) {
    auto* multi = new CAcDbPathNTimes;
    multi->SetSource(source.get());
    source->GetGePath()->GetStartPoint(multi->m_ptStart);
    multi->m_ptEnd = multi->m_ptStart;
    CNcPassTrackBuilder builder;
    builder.SetPath(multi);
    view.db.Add(source.release());
    view.db.Add(multi);
    return builder.Build() == 1 ? multi : nullptr;
  }

  // The wire path threaded at (20,-2) below the plate, entered at (20,0), cut on the right (outside)
  // at 0.1, made into the road's path in the drawing; false when the road could not make it.
  bool MakeRoadPath(Road road, const std::vector<PathStep>& outline) {
    std::vector<PathStep> steps{{20, 0}};
    steps.insert(steps.end(), outline.begin(), outline.end());
    std::unique_ptr<CAcDbPath> source = MakePath(20, -2, steps, true, 2, kComp * 1000);
    if (road == Road::TaperBridged) {
      auto* p = new CAcDbPath4AxisEx;
      p->m_GY_nOffsetType = 2;
      p->m_GY_doOffset = kComp;
      for (const PathStep& s : steps) p->AddNode(new tagNcTaperPointPair{s.x, s.y, s.x, s.y});
      p->m_zd_doh = 40.0;
      auto* pass = new CNcTrack4Axis;
      pass->m_doH1 = p->m_zd_doH1;
      pass->m_doH2 = p->m_zd_doH2;
      pass->m_doh = p->m_zd_doh;
      pass->m_doR1 = p->m_zd_doR1;
      pass->m_doR2 = p->m_zd_doR2;
      const double lower[][2] = {{20, -2},         {20, -kComp},      {40 + kComp, -kComp}, {40 + kComp, 30 + kComp},
                                 {-kComp, 30 + kComp}, {-kComp, -kComp}, {20, -kComp},         {20, -2}};
      for (const auto& q : lower) pass->AddNode(q[0], q[1], q[0], q[1]);
      p->AddPass(pass);
      p->m_ptLeadInLower = p->m_ptLeadInUpper = CAcGePoint2d(20, -2);
      view.db.Add(p);
      return true;
    }
    if (road == Road::MultiPass) return BuildMultiPass(std::move(source)) != nullptr;
    CNcCmdPath4Axis cmd(nullptr, &view);
    auto* p = NewConstantTaperPath(kComp, height_, angle_);
    p->m_GY_oTrackParam[0].m_doOffset = extra_;
    cmd.m_pPath = p;
    cmd.m_pLower = source.get();
    // Placed at its threading point, the lower face lies on the drawing.
    if (cmd.Build(CAcGePoint2d(20, -2)) != NcTaperBuildError::kNone) return false;
    view.db.Add(cmd.m_pPath);
    cmd.m_pPath = nullptr;
    return true;
  }

  // The wire of the taper path in the drawing as the send wrote it into out/job.tsk (its records
  // read back from the threading point (20,-2)), held between its faces to the part (the outline
  // drawn at the lower face, growing by the lean of the engine's taper over the path's height): it
  // keeps the compensation at every height and leaves nothing either face could reach from the
  // entry (20,0).
  // Where the wire leans steeply, its faces keep the compensation square to it and stand off
  // further across: material is then left only past `leftTol`; the wire's clearance is held to
  // the usual tolerance all the same.
  // A run listed as still answered wrongly (stillWrong) must stay wrong, so that a mend is seen.
  void ExpectClearBetweenFaces(const std::vector<PathStep>& outline, double comp = kComp,
                               double leftTol = kes::reach::kTolerance, bool stillWrong = false) {
    const CAcDbPath4AxisEx* path = nullptr;
    const CAcDbEntityList& list = view.db.GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos && path == nullptr;)
      path = dynamic_cast<const CAcDbPath4AxisEx*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
    ASSERT_NE(path, nullptr);
    kes::reach::Taper t;
    for (const PathStep& s : outline) t.contour.v.push_back({s.x, s.y, 0});
    t.contour.v.pop_back();  // back at the entry
    t.side = kes::reach::Side::Right;
    t.comp = comp;
    t.growth = std::tan(angle_ * M_PI / 180) * path->m_zd_doh;
    kes::reach::TaperPath wire;
    std::string error;
    ASSERT_TRUE(WrittenWire(wire, error)) << error;
    if (stillWrong)
      EXPECT_NE(kes::reach::JudgeTaper(t, {20, 0}, false, wire, leftTol), "")
          << "answered rightly: take it off the list of runs still answered wrongly";
    else
      EXPECT_EQ(kes::reach::JudgeTaper(t, {20, 0}, false, wire, leftTol), "");
    if (leftTol > kes::reach::kTolerance) {
      EXPECT_EQ(kes::reach::CheckTaperClearance(t, wire), "");
    }
  }

  // The wire of the task the send wrote into out/job.tsk, its records read back from the threading
  // point (20,-2); false with the reason when it does not read back.
  bool WrittenWire(kes::reach::TaperPath& wire, std::string& error) {
    return taskio_test::TaperPathOfTask(taskio_test::ReadBytes(Linux("out/job.tsk")), 20, -2, wire, &error);
  }

  // SENDPATH4AXIS of the taper engine's path on the outline, picked on the bottom edge's pass, into
  // a task of the user's own; the lower face the task writes (the return to the threading point
  // aside), moved from the threading point (20,-2) back onto the drawing; the task's wire held
  // between the faces.
  void SendTaper(const std::vector<PathStep>& outline, std::vector<kes::reach::Vertex>& lower) {
    view.EndCommand();
    view.db.RemoveAll();
    ASSERT_TRUE(MakeRoadPath(Road::Taper, outline));
    std::string task;
    size_t before = 0;
    SendIntoOwnTask<CNcCmdSendPath4Axis>(30, -kComp, task, before);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::exists(task)) << "no task written"
                                               << (driver->MessageBoxTexts().size() > before ? ": " + driver->MessageBoxTexts().back() : "");
    ExpectClearBetweenFaces(outline);
    taskio_test::DecodedTask decoded;
    std::string error;
    ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task), decoded, &error)) << error;
    INT back = 0;
    for (const tskfile::LineXYUV& m : decoded.lines4) back = std::max(back, INT{m.m_nParamIndex});
    for (const tskfile::LineXYUV& m : decoded.lines4)
      if (INT{m.m_nParamIndex} != back) lower.push_back({INT{m.m_nLowerX} / 1000.0 + 20, INT{m.m_nLowerY} / 1000.0 - 2, 0});
  }

  double angle_ = 3;     // the taper engine's constant taper, degrees
  double height_ = 20;   // and its height
  double extra_ = 0;     // its cut's own offset beyond the compensation
  std::vector<INT> saved_;
  std::vector<double> savedOffsets_;
};

// The plate with a slot of the width on its top edge, its left wall at x 20 down to y 22.
std::vector<PathStep> SlotPlate(double width) {
  return {{40, 0}, {40, 30}, {20 + width, 30}, {20 + width, 22}, {20, 22}, {20, 30}, {0, 30}, {0, 0}, {20, 0}};
}

// A slot so narrow that the wire's path turns round its mouth's corners on arcs shorter than the
// task's shortest move: the lower face the task writes, micrometre records and all, keeps the
// compensation from the drawn contour and leaves nothing the straight wire could reach. First the plate
// with the slot 0.11 wide, then slots of widths about the wire's path, at 3 degrees and upright.
TEST_F(SendBridgedTest, TheTaperTaskKeepsTheCompensationRoundANarrowSlotsMouth) {
  std::vector<double> widths{0.11};
  for (double w = 0.08; w < 0.2 + 1e-9; w += 0.01) widths.push_back(w);
  widths.push_back(0.195);
  for (double angle : {3.0, 0.0})
    for (double width : widths) {
      SCOPED_TRACE("slot " + std::to_string(width) + " wide, " + std::to_string(angle) + " degrees");
      angle_ = angle;
      const std::vector<PathStep> outline = SlotPlate(width);
      std::vector<kes::reach::Vertex> lower;
      SendTaper(outline, lower);
      if (HasFatalFailure()) return;
      auto contour = [](const std::vector<PathStep>& steps) {
        kes::reach::Contour c;
        for (const PathStep& s : steps) c.v.push_back({s.x, s.y, 0});
        c.v.pop_back();  // back at the entry
        return c;
      };
      const kes::reach::Contour drawn = contour(outline);
      // Leaning outwards the part grows upwards by 20 tan a at the upper face: a slot narrower than
      // twice that closes on the way up, and the straight wire, which must clear it at every height,
      // cannot come down into its mouth at the lower face either. What the wire must reach there is
      // then the plate's edge without the slot; the wire still keeps the compensation from the slot.
      const bool closes = width < 2 * 20 * std::tan(angle * M_PI / 180.0);
      const kes::reach::Contour reachable = closes ? contour(kPlate) : drawn;
      const kes::reach::Reach edge = kes::reach::ReachableEdge(reachable, kes::reach::Side::Right, kComp, {20, 0});
      ASSERT_EQ(edge.verdict, kes::reach::Verdict::Cut) << kes::reach::Describe(edge);
      EXPECT_EQ(kes::reach::CheckClearance(drawn, kComp, {lower}), "");
      EXPECT_EQ(kes::reach::CheckSwept(reachable, kComp, edge.edge, {lower}), "");
      EXPECT_EQ(kes::reach::CheckFar(reachable, kComp, {lower}), "");
    }
}

// The slot 0.15 wide entered on its floor's middle (20.075, 22) and threaded inside it at
// (20.075, 26), the wire leaning 3 degrees inwards (the slot opens upwards): SENDPATH4AXIS writes
// the task, which starts over the slot's mouth (the lead running up the slot at both faces), and
// names the slot.
TEST_F(SendBridgedTest, TheTaperTaskOfASlotEnteredOnItsFloorStartsOverItsMouth) {
  view.EndCommand();
  view.db.RemoveAll();
  const std::vector<PathStep> steps = {{20.075, 22}, {20, 22},  {20, 30},    {0, 30},     {0, 0},
                                       {40, 0},      {40, 30},  {20.15, 30}, {20.15, 22}, {20.075, 22}};
  std::unique_ptr<CAcDbPath> source = MakePath(20.075, 26, steps, true, 2, kComp * 1000);
  CNcCmdPath4Axis cmd(nullptr, &view);
  cmd.m_pPath = NewConstantTaperPath(kComp, 20, -3);
  cmd.m_pLower = source.get();
  ASSERT_EQ(cmd.Build(CAcGePoint2d(20.075, 26)), NcTaperBuildError::kNone);
  view.db.Add(cmd.m_pPath);
  // The oracle of the taper wire: the wire keeps the compensation from the part at every height
  // (the part drawn back by the lean upwards) and leaves nothing either face could reach.
  {
    kes::reach::Taper t;
    for (const PathStep& s : steps) t.contour.v.push_back({s.x, s.y, 0});
    t.contour.v.pop_back();  // back at the entry
    t.side = kes::reach::Side::Right;
    t.comp = kComp;
    t.growth = std::tan(-3 * M_PI / 180) * 20;
    const kes::reach::TaperPath passes = OracleTaperPath(*cmd.m_pPath, 20.075, 26);
    EXPECT_EQ(kes::reach::CheckTaperClearance(t, passes), "");
    EXPECT_EQ(kes::reach::JudgeTaper(t, {20.075, 22}, false, passes), "");
  }
  cmd.m_pPath = nullptr;
  // A pick on the bottom edge's pass, outside the plate.
  std::string task;
  size_t before = 0;
  SendIntoOwnTask<CNcCmdSendPath4Axis>(30, -kComp, task, before);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(std::filesystem::exists(task)) << "no task written"
                                             << (driver->MessageBoxTexts().size() > before ? ": " + driver->MessageBoxTexts().back() : "");
  taskio_test::DecodedTask decoded;
  std::string error;
  ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task), decoded, &error)) << error;
  ASSERT_FALSE(decoded.lines4.empty());
  // The first move ends over the mouth at both faces: between the walls, above the corners' line
  // by no more than the compensation (moved from the threading point back onto the drawing).
  const tskfile::LineXYUV& first = decoded.lines4.front();
  const double lx = INT{first.m_nLowerX} / 1000.0 + 20.075, ly = INT{first.m_nLowerY} / 1000.0 + 26;
  EXPECT_NEAR(lx, 20.075, 0.001);
  EXPECT_GT(ly, 30.0);
  EXPECT_LT(ly, 30.0 + kComp);
  // The task as written held to the same oracle, its records read back from the threading point.
  {
    kes::reach::Taper t;
    for (const PathStep& s : steps) t.contour.v.push_back({s.x, s.y, 0});
    t.contour.v.pop_back();
    t.side = kes::reach::Side::Right;
    t.comp = kComp;
    t.growth = std::tan(-3 * M_PI / 180) * 20;
    kes::reach::TaperPath written;
    ASSERT_TRUE(taskio_test::TaperPathOfTask(taskio_test::ReadBytes(task), 20.075, 26, written, &error)) << error;
    EXPECT_EQ(kes::reach::JudgeTaper(t, {20.075, 22}, false, written), "");
  }
  const auto& texts = driver->MessageBoxTexts();
  ASSERT_EQ(texts.size(), before + 1);
  EXPECT_NE(texts.back().find("已跨过"), std::string::npos) << texts.back();
}

TEST_F(SendBridgedTest, TheMultiPassAndTaperRoadsWriteTheTaskAndNameTheBridgedSlot) {
  const Case cases[] = {
      {"multi-pass, slot 0.15 wide entered from outside", Road::MultiPass, &kSlotPlate, true},
      {"multi-pass, plain plate", Road::MultiPass, &kPlate, false},
      {"taper engine, slot 0.15 wide entered from outside", Road::Taper, &kSlotPlate, true},
      {"taper engine, plain plate", Road::Taper, &kPlate, false},
      {"taper, lower face bridging the slot 0.15 wide", Road::TaperBridged, &kSlotPlate, true},
      {"taper, lower face round the plain plate", Road::TaperBridged, &kPlate, false},
  };
  static const std::regex line("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.EndCommand();
    view.db.RemoveAll();
    const std::string task = Linux("out/job.tsk");
    std::filesystem::create_directories(Linux("out"));
    std::filesystem::remove(task);
    ASSERT_TRUE(MakeRoadPath(c.road, *c.outline));
    // A file of the user's own: nothing is handed over.
    driver->Push("%file C:\\out\\job");
    driver->Push("%click 1017");
    const size_t before = driver->MessageBoxTexts().size();
    if (c.road == Road::MultiPass) {
      ASSERT_NE(Start<CNcCmdSendCutTaskNTimes>(), nullptr);
    } else {
      ASSERT_NE(Start<CNcCmdSendPath4Axis>(), nullptr);
    }
    // A pick on the bottom edge's pass, outside the plate.
    Click(30, -kComp);
    RightClick();
    EXPECT_TRUE(std::filesystem::exists(task)) << "no task written";
    if (c.road == Road::Taper) {
      ExpectClearBetweenFaces(*c.outline);
      // The lower face the task writes (the return to the threading point aside), moved from the
      // threading point (20,-2) back onto the drawing, held to the edge the wire can reach.
      taskio_test::DecodedTask decoded;
      std::string error;
      ASSERT_TRUE(taskio_test::DecodeTask(taskio_test::ReadBytes(task), decoded, &error)) << error;
      INT back = 0;
      for (const tskfile::LineXYUV& m : decoded.lines4) back = std::max(back, INT{m.m_nParamIndex});
      std::vector<kes::reach::Vertex> lower;
      for (const tskfile::LineXYUV& m : decoded.lines4)
        if (INT{m.m_nParamIndex} != back) lower.push_back({INT{m.m_nLowerX} / 1000.0 + 20, INT{m.m_nLowerY} / 1000.0 - 2, 0});
      kes::reach::Contour drawn;
      for (const PathStep& s : *c.outline) drawn.v.push_back({s.x, s.y, 0});
      drawn.v.pop_back();  // back at the entry
      const kes::reach::Reach edge = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, kComp, {20, 0});
      EXPECT_EQ(kes::reach::Judge(drawn, kComp, edge, false, {lower}), "");
    }
    const auto& texts = driver->MessageBoxTexts();
    if (texts.size() != before + (c.slotNamed ? 1 : 0)) {
      ADD_FAILURE() << texts.size() - before << " messages" << (texts.size() > before ? ": " + texts.back() : "");
      continue;
    }
    if (!c.slotNamed) continue;
    const std::string& said = texts.back();
    std::vector<std::smatch> found;
    for (std::sregex_iterator it(said.begin(), said.end(), line), end; it != end; ++it) found.push_back(*it);
    if (found.size() != 1) {
      ADD_FAILURE() << found.size() << " features named: " << said;
      continue;
    }
    const double x = std::stod(found[0][1]), y = std::stod(found[0][2]), w = std::stod(found[0][3]);
    // On the drawn contour, in the slot (walls x 20 and 20.15, floor y 22), its width where it is
    // narrowest: the taper engine's part grows by the lean towards its upper face, 20 above, where
    // the slot has closed.
    EXPECT_LE(ToOutline(*c.outline, x, y), 0.0007) << said;
    EXPECT_TRUE(x >= 20 - 0.0005 && x <= 20.15 + 0.0005 && y >= 22 - 0.0005 && y <= 30 + 0.0005) << said;
    const double narrowest =
        c.road == Road::Taper ? std::max(0.0, 0.15 - 2 * std::tan(angle_ * M_PI / 180) * 20) : 0.15;
    EXPECT_NEAR(w, narrowest, 0.0011) << said;
    EXPECT_EQ(std::string(found[0][4]), "0.200");
  }
}

// The plate with a slot 8 deep in its top edge, cut outside at 0.1 by a finishing cut that stands
// its own 0.03 beyond that (its path 0.26 wide): by the pass builder (the passes before it 0.05
// farther out), and by the taper engine at 3 degrees over 1.5 (and steeper, at 9 to 14, for a slot
// as wide as the path or 20 micrometres narrower), the part growing into the slot towards the
// upper face (+) or towards the lower one (-). The slot is as wide as that cut's path at its narrow face, a micrometre wider, a
// micrometre narrower or 20 micrometres narrower. A slot the cut's path fits, exactly or with a
// micrometre to spare, is gone down to its floor's offset at both faces and not named; a narrower
// one is gone across and named once, with its width at its narrow face and the path 0.26. The cut
// is held to the oracle at its own offset. Past 10 degrees the faces' compensation, kept square to
// the leaning wire, stands off across the walls by more than 2 micrometres beyond the offset: the
// wire goes down such a slot's middle at its narrow face, at 10.5, 12, 14 and 15 degrees.
TEST_F(SendBridgedTest, WhatIsGoneAcrossIsWhatTheFinishingCutsPathDoesNotFit) {
  const double extra = 0.03, cut = kComp + extra, h = 1.5;
  struct Row {
    const char* name;
    Road road;
    double angle;
    double wider;  // than the cut's path at the slot's narrow face
    bool entered;
    // Still answered wrongly: the wire at the lower face stands 1.6 micrometres beyond the cut's
    // offset round the plate's corner (40, 0), keeping it square to the wire leaning 9 degrees,
    // and the task's records, rounded to whole micrometres, carry it to 2.0 beyond.
    bool taskStillWrong = false;
  };
  const Row rows[] = {
      {"multi-pass, exactly the cut's path", Road::MultiPass, 0, 0, true},
      {"multi-pass, a micrometre wider", Road::MultiPass, 0, 1e-3, true},
      {"multi-pass, a micrometre narrower", Road::MultiPass, 0, -1e-3, false},
      {"multi-pass, 20 micrometres narrower", Road::MultiPass, 0, -2e-2, false},
      {"taper, narrow at the upper face, exactly the cut's path", Road::Taper, 3, 0, true},
      {"taper, narrow at the upper face, a micrometre wider", Road::Taper, 3, 1e-3, true},
      {"taper, narrow at the upper face, a micrometre narrower", Road::Taper, 3, -1e-3, false},
      {"taper, narrow at the upper face, 20 micrometres narrower", Road::Taper, 3, -2e-2, false},
      {"taper, narrow at the lower face, exactly the cut's path", Road::Taper, -3, 0, true},
      {"taper, narrow at the lower face, a micrometre wider", Road::Taper, -3, 1e-3, true},
      {"taper, narrow at the lower face, a micrometre narrower", Road::Taper, -3, -1e-3, false},
      {"taper, narrow at the lower face, 20 micrometres narrower", Road::Taper, -3, -2e-2, false},
      // Steeper: the slot is as wide as the cut's path at its narrow face only, and wider by a
      // quarter of a millimetre each side at the other.
      {"taper at 9 degrees, narrow at the upper face, exactly the cut's path", Road::Taper, 9, 0, true, true},
      {"taper at 9 degrees, narrow at the lower face, exactly the cut's path", Road::Taper, -9, 0, true, true},
      {"taper at 9 degrees, narrow at the upper face, 20 micrometres narrower", Road::Taper, 9, -2e-2, false},
      {"taper at 9 degrees, narrow at the lower face, 20 micrometres narrower", Road::Taper, -9, -2e-2, false},
      // Steeper still: the faces, keeping the offset square to the leaning wire, stand off across
      // the walls by more than 2 micrometres beyond the offset, so that their walls' offsets cross
      // at the narrow face by more than that.
      {"taper at 10.5 degrees, narrow at the upper face, exactly the cut's path", Road::Taper, 10.5, 0, true},
      {"taper at 12 degrees, narrow at the upper face, exactly the cut's path", Road::Taper, 12, 0, true},
      {"taper at 12 degrees, narrow at the lower face, exactly the cut's path", Road::Taper, -12, 0, true},
      {"taper at 14 degrees, narrow at the upper face, exactly the cut's path", Road::Taper, 14, 0, true},
      {"taper at 14 degrees, narrow at the lower face, a micrometre wider", Road::Taper, -14, 1e-3, true},
      {"taper at 14 degrees, narrow at the upper face, 20 micrometres narrower", Road::Taper, 14, -2e-2, false},
      {"taper at 15 degrees, narrow at the upper face, exactly the cut's path", Road::Taper, 15, 0, true},
      {"taper at 15 degrees, narrow at the lower face, exactly the cut's path", Road::Taper, -15, 0, true},
      {"taper at 15 degrees, narrow at the upper face, 20 micrometres narrower", Road::Taper, 15, -2e-2, false},
  };
  static const std::regex gone("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = extra;
  height_ = h;
  extra_ = extra;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    angle_ = r.angle;
    const double lean = h * std::tan(std::fabs(r.angle) * M_PI / 180);
    // Drawn at the lower face: wider there by the lean each side where it narrows upwards.
    const double w = 2 * cut + r.wider + (r.angle > 0 ? 2 * lean : 0.0);
    const std::vector<PathStep> outline = SlotPlate(w);
    view.EndCommand();
    view.db.RemoveAll();
    ASSERT_TRUE(MakeRoadPath(r.road, outline));
    std::string task;
    size_t before = 0;
    if (r.road == Road::MultiPass)
      SendIntoOwnTask<CNcCmdSendCutTaskNTimes>(30, -cut, task, before);
    else
      SendIntoOwnTask<CNcCmdSendPath4Axis>(30, -cut, task, before);
    if (HasFatalFailure()) return;
    const std::string said = SaidSince(before);
    EXPECT_TRUE(std::filesystem::exists(task)) << "no task written: " << said;
    std::vector<std::smatch> named;
    for (std::sregex_iterator m(said.begin(), said.end(), gone), end; m != end; ++m) named.push_back(*m);
    if (r.entered) {
      EXPECT_TRUE(named.empty()) << said;
    } else if (named.size() != 1) {
      ADD_FAILURE() << named.size() << " features named: " << said;
    } else {
      EXPECT_NEAR(std::stod(named[0][1]), 2 * cut + r.wider, 0.0011) << said;
      EXPECT_EQ(std::string(named[0][2]), "0.260") << said;
    }
    // The finishing cut's faces (the multi-pass road's last pass at both), without the leads from
    // the threading point (20,-2), and its deepest point at each between the slot's walls there.
    std::vector<kes::reach::WirePair> finish;
    kes::reach::Path lastPass(1);
    if (r.road == Road::MultiPass) {
      const CAcDbPathNTimes* multi = nullptr;
      const CAcDbEntityList& list = view.db.GetEntityList();
      for (POSITION pos = list.GetHeadPosition(); pos && multi == nullptr;)
        multi = dynamic_cast<const CAcDbPathNTimes*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
      ASSERT_NE(multi, nullptr);
      // The tracks: the first pass, the last, the way back.
      ASSERT_EQ(multi->GetTrackCount(), 3);
      const CNcTrack* last = multi->GetTrack(1);
      for (POSITION pos = last->m_vertices.GetHeadPosition(); pos;) {
        const tagNcTrackVertex* v = last->m_vertices.GetNext(pos);
        if (v->y < -cut - 1e-4) continue;  // on the lead or the way back
        finish.push_back({{v->x, v->y}, {v->x, v->y}});
        lastPass[0].push_back({v->x, v->y, v->bulge});
      }
    } else {
      // Steeper than 9 degrees, and round a mouth gone across, the faces stand off across by what
      // keeping the offset square to the leaning wire adds.
      const bool square = std::fabs(r.angle) > 9.5 || !r.entered;
      ExpectClearBetweenFaces(outline, cut,
                              kes::reach::kTolerance + (square ? kes::outlines::SquareToWireAllowance(cut, r.angle) : 0.0),
                              r.taskStillWrong);
      kes::reach::TaperPath wire;
      std::string error;
      ASSERT_TRUE(WrittenWire(wire, error)) << error;
      for (const std::vector<kes::reach::WirePair>& run : wire) finish.insert(finish.end(), run.begin(), run.end());
    }
    ASSERT_FALSE(finish.empty());
    for (const int face : {0, 1}) {
      SCOPED_TRACE(face ? "upper face" : "lower face");
      // The part's lean at this face: its walls move towards the wire by it.
      const double moved = face == 1 ? (r.angle > 0 ? lean : r.angle < 0 ? -lean : 0.0) : 0.0;
      double deepest = 1e300;
      for (const kes::reach::WirePair& n : finish) {
        const kes::reach::Pt& q = face ? n.upper : n.lower;
        if (q.y > 15 && q.x > 20 + moved - 1e-3 && q.x < 20 + w - moved + 1e-3) deepest = std::min(deepest, q.y);
      }
      // The taper's wire, leaning across the floor, keeps the cut's offset square to itself.
      const double floor = r.road == Road::Taper ? cut / std::cos(r.angle * M_PI / 180) : cut;
      if (r.entered)
        EXPECT_NEAR(deepest, 22 + moved + floor, 1e-3);
      else
        EXPECT_GT(deepest, 30 + moved - 1e-6);  // above the top edge at this face
    }
    if (r.road == Road::MultiPass) {
      kes::reach::Contour drawn;
      for (const PathStep& s : outline) drawn.v.push_back({s.x, s.y, 0});
      drawn.v.pop_back();  // back at the entry
      const kes::reach::Reach edge = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, cut, {20, 0});
      EXPECT_EQ(kes::reach::Judge(drawn, cut, edge, false, lastPass), "");
    }
  }
}

// The plate with the slot 8 deep in its top edge, exactly as wide as the finishing cut's path
// (0.26) or 20 micrometres narrower, its chain entered half way down the slot's left or right wall
// and threaded above the mouth, made into a multi-pass path (CREATENTIMES3B) and sent
// (SENDCUTTASKNTIMES): the task is written; the slot the path fits is gone down to its floor's
// offset and not named, the narrower one is gone across, named once with its width; the last pass
// keeps the cut's offset and leaves nothing its wire could reach from the entry.
TEST_F(SendBridgedTest, AMultiPassPathEnteredOnASlotsWallGoesDownItOrAcrossItsMouth) {
  const double extra = 0.03, cut = kComp + extra;
  g_pNcSettings->m_GY_oTrackParam[1].m_doOffset = extra;
  static const std::regex gone("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过");
  for (const bool right : {true, false})
    for (const double wider : {0.0, -2e-2}) {
      SCOPED_TRACE(std::string(right ? "right" : "left") + " wall, " + (wider == 0 ? "exactly the path" : "20 micrometres narrower"));
      const double w = 2 * cut + wider;
      // Counter-clockwise from the entry, back to it.
      std::vector<PathStep> ring = {{20 + w, 22}, {20, 22}, {20, 30}, {0, 30},      {0, 0},
                                    {40, 0},      {40, 30}, {20 + w, 30}};
      const PathStep entry = right ? PathStep{20 + w, 26} : PathStep{20, 26};
      if (!right) std::rotate(ring.begin(), ring.begin() + 2, ring.end());
      std::vector<PathStep> steps{entry};
      steps.insert(steps.end(), ring.begin(), ring.end());
      steps.push_back(entry);
      view.EndCommand();
      view.db.RemoveAll();
      std::unique_ptr<CAcDbPath> source = MakePath(20 + w / 2, 32, steps, true, 2, kComp * 1000);
      CAcDbPathNTimes* multi = BuildMultiPass(std::move(source));
      ASSERT_NE(multi, nullptr);
      std::string task;
      size_t before = 0;
      SendIntoOwnTask<CNcCmdSendCutTaskNTimes>(30, -cut, task, before);
      if (HasFatalFailure()) return;
      const std::string said = SaidSince(before);
      EXPECT_TRUE(std::filesystem::exists(task)) << "no task written: " << said;
      std::vector<std::smatch> named;
      for (std::sregex_iterator m(said.begin(), said.end(), gone), end; m != end; ++m) named.push_back(*m);
      if (wider == 0) {
        EXPECT_TRUE(named.empty()) << said;
      } else if (named.size() != 1) {
        ADD_FAILURE() << named.size() << " features named: " << said;
      } else {
        EXPECT_NEAR(std::stod(named[0][1]), w, 0.0011) << said;
        EXPECT_EQ(std::string(named[0][2]), "0.260") << said;
      }
      // The last pass (the tracks: the first pass, the last, the way back), without the lead from
      // the threading point above the mouth.
      ASSERT_EQ(multi->GetTrackCount(), 3);
      kes::reach::Path lastPass(1);
      double deepest = 1e300;
      const CNcTrack* last = multi->GetTrack(1);
      for (POSITION pos = last->m_vertices.GetHeadPosition(); pos;) {
        const tagNcTrackVertex* v = last->m_vertices.GetNext(pos);
        if (v->y > 30 + cut + 1e-4) continue;
        lastPass[0].push_back({v->x, v->y, v->bulge});
        if (v->x > 20 && v->x < 20 + w) deepest = std::min(deepest, v->y);
      }
      ASSERT_FALSE(lastPass[0].empty());
      if (wider == 0)
        EXPECT_NEAR(deepest, 22 + cut, 1e-3);
      else
        EXPECT_GT(deepest, 30 - 1e-6);  // over the mouth
      kes::reach::Contour drawn;
      for (const PathStep& q : ring) drawn.v.push_back({q.x, q.y, 0});
      drawn.v.insert(drawn.v.begin(), {entry.x, entry.y, 0});
      const kes::reach::Reach edge = kes::reach::ReachableEdge(drawn, kes::reach::Side::Right, cut, {entry.x, entry.y});
      EXPECT_EQ(kes::reach::Judge(drawn, cut, edge, false, lastPass), "");
    }
}

}  // namespace
}  // namespace send_test

// The sync-line command on different-contour taper paths: adding by two picks in either order,
// deleting one and all, the refused picks with their prompts, the records stored in order at
// Enter with the regenerated nodes through every line, Esc giving the paths back what they had,
// the limit of touched paths, and rebuilt passes that run into a face refused.
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/path/testing/EdgeCheck.h"
#include "common/path/testing/SlotPlate.h"
#include "plugin/commands/edit/CmdEditPathSyncLine.h"
#include "plugin/commands/edit/CmdEditSyncLine.h"
#include "plugin/commands/edit/tests/TaperEditFixture.h"
#include "plugin/commands/edit/tests/SyncLineFixture.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/PathLists.h"

namespace {
struct Rec {
  AcGePoint3d lower, upper;
  double btm, top;
};

bool Prompted(const std::vector<std::string>& prompts, const std::string& text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

const char kAdd1[] = "\n[增加同步线] 请选择同步线的第 1 个端点 <删除(D) / 全部删除(E)> :";
const char kAdd2[] = "\n[增加同步线] 请选择同步线的第 2 个端点 <删除(D) / 全部删除(E)> :";
}  // namespace

class EditSyncLine : public TaperEditFixture {
 public:
  void SetUp() override {
    TaperEditFixture::SetUp();
    AddLayer("Brennic-Helper");
  }
  // A type-5 path moved by dx, with its tracks, optionally with records stored before.
  AcDbObjectId AddSyncPath(double dx, const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines = {}) {
    CAcDbPath4AxisNew* p = syncfix::NewDifferentContourPath(dx);
    if (!lines.empty()) {
      CGeEnt2dList btm, top;
      kessync::Trans_ContoursToEnt(*p, btm, top);
      CSyncLinePtrList work;
      for (const auto& l : lines) {
        kessync::SyncEnd lo, up;
        EXPECT_TRUE(kessync::LocatePt_OnSurfaces(l.first.x, l.first.y, l.first.z, btm, top, lo));
        EXPECT_TRUE(kessync::LocatePt_OnSurfaces(l.second.x, l.second.y, l.second.z, btm, top, up));
        work.AddTail(kessync::NewSyncLine(lo, up, true));
      }
      kessync::WriteSync_ToPath(work, *p);
      DeleteList(btm);
      DeleteList(top);
    }
    EXPECT_TRUE(p->Calc_Track());
    return Add(p);
  }
  static std::vector<Rec> Records(const AcDbObjectId& id) {
    std::vector<Rec> out;
    CAcDbPath4AxisNew* p = OpenNew(id);
    if (p == nullptr) return out;
    for (POSITION pos = p->m_listSyncLine.GetHeadPosition(); pos;) {
      const CSyncLine* s = p->m_listSyncLine.GetNext(pos);
      out.push_back({AcGePoint3d(s->m_ptLower[0], s->m_ptLower[1], 0),
                     AcGePoint3d(s->m_ptUpper[0], s->m_ptUpper[1], s->m_doUpperZ), s->m_doParam1, s->m_doParam2});
    }
    p->close();
    return out;
  }
  // The display lines of a path as (start, end).
  static std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Displays(const AcDbObjectId& id) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
    CAcDbPath4AxisNew* p = OpenNew(id);
    if (p == nullptr) return out;
    for (POSITION pos = p->m_listSyncLineEnt.GetHeadPosition(); pos;) {
      AcDbCurve* c = p->m_listSyncLineEnt.GetNext(pos);
      AcGePoint3d a, b;
      c->getStartPoint(a);
      c->getEndPoint(b);
      out.emplace_back(a, b);
    }
    p->close();
    return out;
  }
  // Every record has one display line from its lower to its upper end, in record order.
  static void ExpectDisplaysMatchRecords(const AcDbObjectId& id) {
    const auto recs = Records(id);
    const auto shown = Displays(id);
    ASSERT_EQ(recs.size(), shown.size());
    for (size_t i = 0; i < recs.size(); ++i) {
      EXPECT_LT(recs[i].lower.distanceTo(shown[i].first), 1e-9) << i;
      EXPECT_LT(recs[i].upper.distanceTo(shown[i].second), 1e-9) << i;
    }
  }
  static std::string P3(const AcGePoint3d& p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.6f,%.6f,%.6f", p.x, p.y, p.z);
    return text;
  }
  void Push(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) driver->Push(l);
  }
};

// Lower and upper ends on the path at dx 0 (square below, triangle at height 20).
static const AcGePoint3d kLowA(10, 10, 0), kUpA(5, 8, 20), kLowB(5, 0, 0), kUpB(5, 2, 20);

TEST_F(EditSyncLine, NoDifferentContourPathExits) {
  CAcDbPath4AxisNew* other = syncfix::NewDifferentContourPath();
  other->m_nTaperType = kTaperPositive;
  const AcDbObjectId id = Add(other);
  CCmdEditSyncLine().RunCommand();
  EXPECT_NE(Output().find("\n系统未检测到可用的上下异形锥度轨迹，已退出！"), std::string::npos);
  EXPECT_EQ(LogCounter("编辑同步线:"), 1);
  EXPECT_EQ(LogCounter("失败或退出次数:"), 1);
  CAcDbPath4AxisNew* p = OpenNew(id);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_bOsnapPass);  // the snap is back
  p->close();
}

// Both pick orders make the same record; the regenerated nodes join the ends of every line.
TEST_F(EditSyncLine, EitherPickOrderStoresTheSameSortedRecordsAndTheNodesJoinThem) {
  const AcDbObjectId a = AddSyncPath(0), b = AddSyncPath(100);
  const AcGePoint3d shift(100, 0, 0);
  const AcGePoint3d lowA2 = kLowA + shift.asVector(), upA2 = kUpA + shift.asVector();
  const AcGePoint3d lowB2 = kLowB + shift.asVector(), upB2 = kUpB + shift.asVector();
  // Path a: lower first; path b: upper first. The second line of each is the first in order.
  Push({P3(kLowA), P3(kUpA), P3(kLowB), P3(kUpB), P3(upA2), P3(lowA2), P3(upB2), P3(lowB2), ""});
  CCmdEditSyncLine().RunCommand();
  EXPECT_EQ(Count(Output(), "\n成功添加同步线!"), 4u);
  EXPECT_EQ(LogCounter("成功次数:"), 1);
  const auto ra = Records(a), rb = Records(b);
  ASSERT_EQ(ra.size(), 2u);
  ASSERT_EQ(rb.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_LT((ra[i].lower + shift.asVector()).distanceTo(rb[i].lower), 1e-9);
    EXPECT_LT((ra[i].upper + shift.asVector()).distanceTo(rb[i].upper), 1e-9);
    EXPECT_NEAR(ra[i].btm, rb[i].btm, 1e-12);
    EXPECT_NEAR(ra[i].top, rb[i].top, 1e-12);
  }
  EXPECT_LT(ra[0].btm, ra[1].btm);
  EXPECT_LT(ra[0].lower.distanceTo(kLowB), 1e-9);
  for (const AcDbObjectId& id : {a, b}) {
    ExpectDisplaysMatchRecords(id);
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bOsnapPass);
    EXPECT_FALSE(p->kesIsHighlighted());
    for (const Rec& r : Records(id)) {
      bool joined = false;
      for (POSITION pos = p->m_listNode.GetHeadPosition(); pos != nullptr;) {
        const CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
        joined = joined || (std::hypot(n->m_ptLower.x - r.lower.x, n->m_ptLower.y - r.lower.y) < 1e-6 &&
                            std::hypot(n->m_ptUpper.x - r.upper.x, n->m_ptUpper.y - r.upper.y) < 1e-6);
      }
      EXPECT_TRUE(joined) << "no node joins (" << r.lower.x << "," << r.lower.y << ")";
    }
    p->close();
  }
  // Markers are gone: the two paths are all that is left in model space.
  EXPECT_EQ(ModelSpaceCount(), 2u);
}

// Refused picks change nothing and show their message as the next prompt.
TEST_F(EditSyncLine, RefusedPicksPromptAndChangeNothing) {
  const AcDbObjectId a = AddSyncPath(0);
  AddSyncPath(100);
  struct Step {
    std::string input;
    const char* prompt;  // the prompt the step leaves for the next input
  };
  const Step steps[] = {
      {"50,50", "\n当前同步线端点非法, 请重新选择:"},
      {P3(kLowA), kAdd2},
      {"0,5", "\n同步线2端必须在不同表面，请重新选择:"},
      {"105,2,20", "\n此点与前一点不在同一个锥度轨迹上，请重新选择:"},
      {"xyz", "\n*无效的输入*"},
      {"d", "\n[删除同步线] 请选择需要删除的同步线 <增加(A) / 全部删除(E)> :"},
      {"30,30", "\n无效同步线, 请重新选择:"},
      {"e", "\n[全部删除同步线] 请选择需要删除同步线的异形锥度轨迹 <增加(A) / 删除(D)> :"},
      {" a ", kAdd2},  // the counter survives the mode changes
      {P3(kUpA), kAdd1},
  };
  for (const Step& s : steps) driver->Push(s.input);
  driver->Push("");
  CCmdEditSyncLine().RunCommand();
  const auto& prompts = driver->Prompts();
  ASSERT_GE(prompts.size(), std::size(steps) + 1);
  // Prompt i + 1 is the one shown after step i.
  for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(prompts[i + 1], steps[i].prompt) << steps[i].input;
  ASSERT_EQ(Records(a).size(), 1u);
  EXPECT_LT(Records(a)[0].upper.distanceTo(kUpA), 1e-9);
}

// Adding, deleting and adding again leaves one record and no marker; deleting all of a path
// with records from before leaves it with none.
TEST_F(EditSyncLine, DeleteAndDeleteAllLeaveRecordsAndDisplaysInStep) {
  const AcDbObjectId a = AddSyncPath(0);
  const AcDbObjectId b = AddSyncPath(100, {{AcGePoint3d(105, 0, 0), AcGePoint3d(105, 2, 20)},
                                           {AcGePoint3d(110, 10, 0), AcGePoint3d(105, 8, 20)}});
  const AcGePoint3d mid((kLowA.x + kUpA.x) / 2, (kLowA.y + kUpA.y) / 2, 10);
  Push({P3(kLowA), P3(kUpA), "d", P3(mid), "a", P3(kUpA), P3(kLowA), "e", "107.5,9,10", ""});
  CCmdEditSyncLine().RunCommand();
  EXPECT_EQ(Count(Output(), "\n成功删除同步线!"), 1u);
  EXPECT_EQ(Count(Output(), "\n成功删除当前轨迹的所有同步线!"), 1u);
  ASSERT_EQ(Records(a).size(), 1u);
  ExpectDisplaysMatchRecords(a);
  EXPECT_TRUE(Records(b).empty());
  EXPECT_TRUE(Displays(b).empty());
  EXPECT_EQ(ModelSpaceCount(), 2u);
}

// Esc gives every touched path the records and display lines it had before the command.
TEST_F(EditSyncLine, EscGivesTouchedPathsBackTheirRecordsAndDisplays) {
  const AcDbObjectId a = AddSyncPath(0, {{kLowB, kUpB}});
  const AcDbObjectId b = AddSyncPath(100, {{AcGePoint3d(105, 0, 0), AcGePoint3d(105, 2, 20)}});
  const auto before = Records(a);
  const auto shownBefore = Displays(a);
  // Delete a's line, add another to a, delete all of b, Esc.
  Push({"d", "5,1,10", "a", P3(kLowA), P3(kUpA), "e", "105,1,10", "<esc>"});
  CCmdEditSyncLine().RunCommand();
  EXPECT_EQ(LogCounter("失败或退出次数:"), 1);
  const auto after = Records(a);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_LT(after[0].lower.distanceTo(before[0].lower), 1e-12);
  EXPECT_LT(after[0].upper.distanceTo(before[0].upper), 1e-12);
  ASSERT_EQ(Displays(a).size(), shownBefore.size());
  ExpectDisplaysMatchRecords(a);
  EXPECT_EQ(Records(b).size(), 1u);
  ExpectDisplaysMatchRecords(b);
  EXPECT_EQ(ModelSpaceCount(), 2u);
}

// Twenty paths can be touched; a pick on a 21st is refused with the limit message.
TEST_F(EditSyncLine, TwentyFirstPathIsRefused) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 21; ++i) ids.push_back(AddSyncPath(20.0 * i));
  for (int i = 0; i < 21; ++i) {
    const AcGePoint3d d(20.0 * i, 0, 0);
    Push({P3(kLowA + d.asVector()), P3(kUpA + d.asVector())});
  }
  driver->Push("");
  CCmdEditSyncLine().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n同时操作的轨迹数量已经达到了数量上限!"));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Records(ids[i]).size(), i < 20 ? 1u : 0u) << i;
}

// The older jig: both ends in one step, refusals printed, the upper end at the path's height.
// Enter stores the lines like the newer command; Esc gives the path back what it had.
TEST_F(EditSyncLine, OlderJigAsksBothEndsAndEndsLikeTheNewerOne) {
  struct Case {
    const char* name;
    const char* last;  // how the command ends
    size_t records;
  };
  const Case cases[] = {{"Enter stores", "", 2}, {"Esc gives back", "<esc>", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcGePoint3d d(200.0 * (&c - cases), 0, 0);
    const AcDbObjectId a = AddSyncPath(d.x, {{kLowB + d.asVector(), kUpB + d.asVector()}});
    // The upper end is picked at height 5: the record takes the path's 20.
    Push({"50,50", P3(kLowA + d.asVector()), P3(kLowA + d.asVector()), "40,40,5",
          P3(AcGePoint3d(kUpA.x, kUpA.y, 5) + d.asVector()), c.last});
    CCmdEditPath_SyncLine().RunCommand();
    EXPECT_TRUE(Prompted(driver->Prompts(), "\n无效点，请重新选择！"));
    EXPECT_NE(Output().find("\n*t同步点两端必须在不同表面！*"), std::string::npos);
    EXPECT_NE(Output().find("\n*无效点*"), std::string::npos);
    const auto recs = Records(a);
    ASSERT_EQ(recs.size(), c.records);
    ExpectDisplaysMatchRecords(a);
    if (c.records == 2) {
      EXPECT_LT(recs[1].upper.distanceTo(AcGePoint3d(kUpA.x, kUpA.y, 20) + d.asVector()), 1e-9);
    }
  }
  EXPECT_EQ(LogCounter("总次数:"), 0);
}

// Both sync-line commands hold the rebuilt passes of a path of two contours to what a new one's
// go through, each face against its own contour. The path: the 40 x 30 plate with a slot 8 deep
// at x 20 in its top edge as the lower face (slot 0.45) and the upper face (slot as given), 1.5
// apart, cut outside at 0.1, threaded at (10, -1.6); a line is added from (30, 0) below to (30, 0)
// above. With the same slot at both faces, or a slot of 0.2 at the upper face (as wide as the
// wire's path, which goes down its middle), the line is stored and each face's passes cut their
// own contour: clear of it by the compensation, nothing left the wire could take. A hole of two
// squares (0..4 and 5..9, 0..4) joined by a neck 0.15 wide at the lower face and 0.45 at the
// upper, cut inside from (2, 2), the line added at (2, 0): the lower face's scrap falls apart at
// its neck, too narrow for the wire: refused with the place, the path as it was, the newer
// command's run counted a failure (the older one counts nothing).
TEST_F(EditSyncLine, RebuiltPassesThatRunIntoAFaceAreRefusedAndThePathKept) {
  struct Row {
    const char* name;
    bool older;
    double upperSlot;
    bool refused;
    bool hole;  // the necked hole instead of the plate
  };
  const Row rows[] = {
      {"newer, slots 0.45 and 0.45", false, 0.45, false, false},
      {"newer, slots 0.45 and 0.2", false, 0.2, false, false},
      {"newer, hole with necks 0.15 and 0.45", false, 0, true, true},
      {"older, slots 0.45 and 0.45", true, 0.45, false, false},
      {"older, slots 0.45 and 0.2", true, 0.2, false, false},
      {"older, hole with necks 0.15 and 0.45", true, 0, true, true},
  };
  constexpr double kH = 1.5;
  auto plate = [](double w) {
    kes::reach::Contour c;
    for (const kes::reach::Pt& q : kes::reach::SlotPlate({{20, w, 8}})) c.v.push_back({q.x, q.y, 0});
    return c;
  };
  auto necked = [](double w) {
    const double lo = 2 - w / 2, hi = 2 + w / 2;
    kes::reach::Contour c;
    for (const kes::reach::Pt& q : std::vector<kes::reach::Pt>{{0, 0}, {4, 0}, {4, lo}, {5, lo}, {5, 0}, {9, 0}, {9, 4},
                                                                {5, 4}, {5, hi}, {4, hi}, {4, 4}, {0, 4}})
      c.v.push_back({q.x, q.y, 0});
    return c;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    CAcDbPath4AxisNew* made = taperfix::NewPath(kTaperDifferentContour);
    made->m_GY_nOffsetType = 2;
    made->m_GY_doOffset = 0.1;
    made->m_zd_doh = kH;
    made->m_GY_bIsNeiKong = r.hole;
    const kes::reach::Contour faces[2] = {r.hole ? necked(0.15) : plate(0.45), r.hole ? necked(0.45) : plate(r.upperSlot)};
    taperfix::Curves lower, upper;
    for (int f = 0; f < 2; ++f) {
      const std::vector<kes::reach::Vertex>& v = faces[f].v;
      for (size_t i = 0; i < v.size(); ++i)
        (f == 0 ? lower : upper).Line({v[i].x, v[i].y}, {v[(i + 1) % v.size()].x, v[(i + 1) % v.size()].y});
    }
    CCurveHelper::MoveList_Curve(lower.curves, made->m_listCurveLower);
    CCurveHelper::MoveList_Bool(lower.flags, made->m_listCurveLowerDir);
    CCurveHelper::MoveList_Curve(upper.curves, made->m_listCurveUpper);
    CCurveHelper::MoveList_Bool(upper.flags, made->m_listCurveUpperDir);
    made->m_ptStartLower = made->m_ptStartUpper = made->m_ptEndLower = made->m_ptEndUpper =
        r.hole ? AcGePoint2d(2, 2) : AcGePoint2d(10, -1.6);
    ASSERT_TRUE(made->Calc_Track());
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> before;
    for (POSITION t = made->m_listTrack.GetHeadPosition(); t;) {
      const CAcDbTrack4Axis* track = made->m_listTrack.GetNext(t);
      for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
        const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
        before.emplace_back(n->m_ptLower, n->m_ptUpper);
      }
    }
    const AcDbObjectId id = Add(made);
    const size_t shown = Output().size();
    const double pickX = r.hole ? 2 : 30;
    Push({P3(AcGePoint3d(pickX, 0, 0)), P3(AcGePoint3d(pickX, 0, kH)), ""});
    if (r.older)
      CCmdEditPath_SyncLine().RunCommand();
    else
      CCmdEditSyncLine().RunCommand();
    EXPECT_TRUE(driver->AtEnd());
    const std::string said = Output().substr(shown);
    EXPECT_EQ(LogCounter("总次数:"), r.older ? 0 : 1);
    EXPECT_EQ(LogCounter("成功次数:"), r.older || r.refused ? 0 : 1);
    EXPECT_EQ(LogCounter("失败或退出次数:"), !r.older && r.refused ? 1 : 0);
    EXPECT_EQ(Records(id).size(), r.refused ? 0u : 1u);
    ExpectDisplaysMatchRecords(id);
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    // Each face's passes, the moves from and to the threading point left out.
    kes::reach::Path passes[2];
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> after;
    for (POSITION t = p->m_listTrack.GetHeadPosition(); t;) {
      const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
      for (kes::reach::Path& face : passes) face.emplace_back();
      for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
        const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
        after.emplace_back(n->m_ptLower, n->m_ptUpper);
        for (int f = 0; f < 2; ++f) {
          const AcGePoint3d& at = f == 0 ? n->m_ptLower : n->m_ptUpper;
          if (std::hypot(at.x - 10, at.y + 1.6) < 0.001) {
            if (!passes[f].back().empty()) passes[f].emplace_back();
            continue;
          }
          passes[f].back().push_back({at.x, at.y, 0});
        }
      }
    }
    p->close();
    if (r.refused) {
      // Named at a place of the drawing; a width named is one narrower than the wire's path.
      EXPECT_NE(said.find("会切入工件!"), std::string::npos) << said;
      static const std::regex width("宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+)");
      for (std::sregex_iterator m(said.begin(), said.end(), width), end; m != end; ++m)
        EXPECT_LT(std::stod((*m)[1].str()), std::stod((*m)[2].str())) << said;
      ASSERT_EQ(after.size(), before.size());
      for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_LT(after[k].first.distanceTo(before[k].first), 1e-12) << k;
        EXPECT_LT(after[k].second.distanceTo(before[k].second), 1e-12) << k;
      }
      continue;
    }
    EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
    for (int f = 0; f < 2; ++f) {
      SCOPED_TRACE(f == 0 ? "lower face" : "upper face");
      ASSERT_FALSE(passes[f].empty());
      const kes::reach::Reach reach = kes::reach::ReachableEdge(faces[f], kes::reach::Side::Right, 0.1, {10, 0});
      EXPECT_EQ(kes::reach::Judge(faces[f], 0.1, reach, false, passes[f]), "");
    }
  }
}

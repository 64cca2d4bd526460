// The newer taper path command in the host session: the dialog's outcome in the usage log, the
// contour of a closed pick oriented as asked, the per-element taper records of a variable taper
// and the kept id of the new path, the side questions of an open-figure taper, the entity on
// layer "Brennic" with its computed passes, those passes held to the picked contour (bridged
// features named, a neck narrower than the wire's path refused) and an open figure's lead-in
// through the part asked about.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/cad/ed/EdInput.h"
#include "platform/cad/ed/EdSysVar.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/win/profile.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/curvetools/CurveHelper.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/PathLists.h"
#include "plugin/commands/create/CmdCreatePath4AxisNew.h"
#include "plugin/taper/tests/TaperPathFixture.h"
#include "plugin/trackgen/TaperPassClearance.h"

namespace {

class TaperNewCmd : public HostSessionTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      CAcDbPath::rxInit();
      CAcDbPath4AxisNew::rxInit();
      registered = true;
    }
    HostSessionTest::SetUp();
    g_pLangStrings->FillChinese();
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("taper_new_cmd_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
    std::filesystem::create_directories(dir);
    saved[0] = g_pLangStrings->m_strArxPath;
    saved[1] = g_pLangStrings->m_strDataPath;
    saved[2] = g_pLangStrings->m_strLogFile;
    savedSkin = g_pGlobalParam->m_dwOemSkin;
    g_pLangStrings->m_strArxPath = dir.string().c_str();
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strLogFile = (dir / "log.ini").string().c_str();
    g_pGlobalParam->m_dwOemSkin = 0;
  }
  void TearDown() override {
    g_pLangStrings->m_strArxPath = saved[0];
    g_pLangStrings->m_strDataPath = saved[1];
    g_pLangStrings->m_strLogFile = saved[2];
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    std::filesystem::remove_all(dir);
    HostSessionTest::TearDown();
  }
  int Counter(const char* key) const {
    return static_cast<int>(GetPrivateProfileIntA("Log", key, 0, (dir / "log.ini").string().c_str()));
  }
  // The rectangle (0,0)-(40,20) drawn counter-clockwise, and the path layer.
  void Rectangle() {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    if (!table->has("Brennic")) {
      AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
      rec->setName("Brennic");
      table->add(rec);
      rec->close();
    }
    table->close();
    AddLine(0, 0, 40, 0);
    AddLine(40, 0, 40, 20);
    AddLine(40, 20, 0, 20);
    AddLine(0, 20, 0, 0);
  }
  // The first newer taper path of the drawing, open for reading; null when there is none.
  CAcDbPath4AxisNew* FirstTaper() {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
    CAcDbPath4AxisNew* found = nullptr;
    for (const auto& id : ms->kesEntities()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      if (obj->isA() == CAcDbPath4AxisNew::desc()) {
        found = static_cast<CAcDbPath4AxisNew*>(obj);
        break;
      }
      obj->close();
    }
    ms->close();
    return found;
  }
  // OK on the dialog: one cut, no compensation, outer shape, 20 mm, 1.5 degrees, clockwise.
  void AcceptDialog(UINT* opened = nullptr) {
    driver->OnDialog([opened](kes::ui::DialogAccess& d) {
      if (opened != nullptr) *opened = d.TemplateId();
      ASSERT_TRUE(d.SetText(208, "1", nullptr));
      ASSERT_TRUE(d.SetText(216, "0", nullptr));
      ASSERT_TRUE(d.SetCheck(207, true, nullptr));
      ASSERT_TRUE(d.SetText(209, "0", nullptr));
      ASSERT_TRUE(d.SetText(219, "20", nullptr));
      d.SetText(223, "1.5", nullptr);
      d.SetCheck(220, false, nullptr);
      d.SetCheck(221, true, nullptr);
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
  }

  std::filesystem::path dir;
  CString saved[3];
  DWORD savedSkin = 0;
};

// A cancelled dialog counts a failure for the kind and adds nothing; the form follows the settings.
TEST_F(TaperNewCmd, CancelledDialogCountsAFailure) {
  const bool savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
  const struct {
    int type;
    bool mid;
    const char* key;
    UINT form;
  } cases[] = {{1, true, "正锥:", 498}, {2, false, "倒锥:", 336}, {5, true, "上下异形:", 498}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    g_pGlobalParam->m_bTaperVersion_Mid = c.mid;
    Rectangle();
    const size_t before = ModelSpaceCount();
    UINT opened = 0;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      opened = d.TemplateId();
      d.Click(IDCANCEL, nullptr);
    });
    CCmdCreatePath4AxisNew cmd;
    cmd.m_nPathType = c.type;
    cmd.RunCommand();
    EXPECT_EQ(opened, c.form);
    EXPECT_EQ(ModelSpaceCount(), before);
    EXPECT_EQ(Counter(c.key), 1);
  }
  EXPECT_EQ(Counter("失败或退出次数:"), 3);
  EXPECT_EQ(Counter("成功次数:"), 0);
  g_pGlobalParam->m_bTaperVersion_Mid = savedMid;
}

// A counter-clockwise closed contour picked with the clockwise direction asked is reversed; the
// path goes on layer "Brennic" with its passes, and the success is counted.
TEST_F(TaperNewCmd, ClosedContourTakesTheAskedDirection) {
  Rectangle();
  AcceptDialog();
  Script({"-5,10", "0,10"});
  CCmdCreatePath4AxisNew cmd;
  cmd.m_nPathType = 1;
  cmd.RunCommand();
  CAcDbPath4AxisNew* p = FirstTaper();
  ASSERT_NE(p, nullptr) << Output();
  EXPECT_EQ(std::string(p->layerName()), "Brennic");
  EXPECT_TRUE(p->m_bClosed);
  EXPECT_TRUE(p->m_bClockWise);
  CGeEnt2dList chain;
  CCurveHelper::Trans_CurveListToEnt(chain, p->m_listCurve, p->m_listCurveDir);
  // Entered in the middle of the left edge: its two halves end and start the contour.
  EXPECT_EQ(chain.GetCount(), 5);
  EXPECT_TRUE(CCurveHelper::EntListIsClockwise(chain));
  DeleteList_Ent(chain);
  EXPECT_FALSE(p->m_listTrack.IsEmpty());
  EXPECT_EQ(p->m_ptStartLower.x, -5.0);
  p->close();
  EXPECT_EQ(Counter("正锥:"), 1);
  EXPECT_EQ(Counter("成功次数:"), 1);
  EXPECT_TRUE(cmd.m_idNewPath4Axis.isNull());
}

// OEM skin 2: a lead shorter than the inner hole's 0.2 mm fails the regeneration; the command
// appends nothing and counts a failure.
TEST_F(TaperNewCmd, ShortLeadAppendsNothing) {
  g_pGlobalParam->m_dwOemSkin = 2;
  Rectangle();
  const size_t before = ModelSpaceCount();
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_TRUE(d.SetText(208, "1", nullptr));
    ASSERT_TRUE(d.SetText(216, "0", nullptr));
    ASSERT_TRUE(d.SetCheck(210, true, nullptr));
    d.SetCheck(207, false, nullptr);
    ASSERT_TRUE(d.SetText(209, "0", nullptr));
    ASSERT_TRUE(d.SetText(219, "20", nullptr));
    d.SetText(223, "0", nullptr);
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  // The threading point 0.1 mm inside the left edge.
  Script({"0.1,10", "0,10"});
  CCmdCreatePath4AxisNew cmd;
  cmd.m_nPathType = 1;
  cmd.RunCommand();
  EXPECT_EQ(ModelSpaceCount(), before) << Output();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u) << Output();
  EXPECT_EQ(driver->MessageBoxTexts()[0], "引线长度不足0.2mm，生成轨迹失败！");
  EXPECT_EQ(Counter("正锥:"), 1);
  EXPECT_EQ(Counter("失败或退出次数:"), 1);
  EXPECT_EQ(Counter("成功次数:"), 0);
}

// A variable taper of n elements: n records numbered 1 to n at the path's angle on the side of
// its direction; the new path is kept by its id for the editing that follows.
TEST_F(TaperNewCmd, VariableTaperRecordsAndTheKeptPath) {
  Rectangle();
  AcceptDialog();
  Script({"-5,10", "0,10"});
  CCmdCreatePath4AxisNew cmd;
  cmd.m_nPathType = 4;
  cmd.RunCommand();
  ASSERT_FALSE(cmd.m_idNewPath4Axis.isNull()) << Output();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, cmd.m_idNewPath4Axis, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(obj->isA(), CAcDbPath4AxisNew::desc());
  CAcDbPath4AxisNew* p = static_cast<CAcDbPath4AxisNew*>(obj);
  ASSERT_EQ(p->m_listOffsetNode.GetCount(), 5);
  int k = 0;
  for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
    const COffsetNode* n = p->m_listOffsetNode.GetNext(pos);
    EXPECT_EQ(n->m_nIndex, ++k);
    EXPECT_EQ(n->m_bIsLine, 1);
    EXPECT_EQ(n->m_dStartAngle, p->m_zd_doAngle);
    EXPECT_EQ(n->m_dEndAngle, p->m_zd_doAngle);
    EXPECT_EQ(n->m_nStartSide, 1);
  }
  p->close();
  EXPECT_EQ(Counter("变锥:"), 1);
}

// An open-figure taper asks the side of the face away from the base level: the lower face's
// when the base level lies in the top tenth, else the upper face's; then the track's side.
TEST_F(TaperNewCmd, OpenFigureSideQuestions) {
  const struct {
    double baseLevel;
    const char* prompt;
    bool baseToTop;
  } cases[] = {{19.5, "请选择下底面相对于基准面的偏移方向", false}, {10.0, "请选择上底面相对于基准面的偏移方向", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baseLevel);
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(3));
    p->m_doBaseLevel_ToBottom = c.baseLevel;
    CGeEnt2dList chain;
    chain.AddTail(CCurveHelper::NewLine2d(AcGePoint2d(0, 0), AcGePoint2d(40, 0)));
    const size_t shown = Output().size();
    // Left of the first line, then right of it.
    Script({"0,5", "0,-5"});
    CCmdCreatePath4AxisNew cmd;
    ASSERT_TRUE(cmd.Pick_BaseLevelOffsetDir(p.get(), chain));
    ASSERT_TRUE(cmd.Pick_TrackOffsetDir(p.get(), chain));
    const std::string said = Output().substr(shown);
    EXPECT_NE(said.find(c.prompt), std::string::npos) << said;
    EXPECT_EQ(p->m_bSelect_BaseToTop, c.baseToTop);
    EXPECT_EQ(p->m_nRight_BaseToAnother, -1);
    EXPECT_EQ(p->m_GY_nOffsetType, 2);
    // A cancelled direction gives up with the exit text.
    Script({"<esc>"});
    EXPECT_FALSE(cmd.Pick_TrackOffsetDir(p.get(), chain));
    EXPECT_NE(Output().find("*已退出*"), std::string::npos);
    DeleteList_Ent(chain);
  }
}

// A refusal as the command line says it: named at a place of the drawing (x, y), with the width
// there only when it is narrower than the wire's path (0.200 here).
bool RefusedAt(const std::string& said, double& x, double& y) {
  static const std::regex refused(
      "\\((-?[0-9.]+), (-?[0-9.]+)\\)处(?:宽度只有([0-9.]+), 电极丝轨迹需要0.200|位于工件一侧), 会切入工件!");
  std::smatch m;
  if (!std::regex_search(said, m, refused)) return false;
  if (m[3].matched) {
    EXPECT_LT(std::stod(m[3]), 0.2) << said;
  }
  x = std::stod(m[1]);
  y = std::stod(m[2]);
  return true;
}

// A straight piece from (ax, ay) to (bx, by).
struct Seg {
  double ax, ay, bx, by;
};
double PointSegDistance(double x, double y, const Seg& s) {
  const double vx = s.bx - s.ax, vy = s.by - s.ay, l2 = vx * vx + vy * vy;
  const double u = l2 > 0 ? std::clamp(((x - s.ax) * vx + (y - s.ay) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(x - s.ax - u * vx, y - s.ay - u * vy);
}
// The distance between two pieces: 0 where they cross, else the least of their ends' distances.
double SegSegDistance(const Seg& a, const Seg& b) {
  auto side = [](const Seg& s, double x, double y) { return (s.bx - s.ax) * (y - s.ay) - (s.by - s.ay) * (x - s.ax); };
  if (side(a, b.ax, b.ay) * side(a, b.bx, b.by) < 0 && side(b, a.ax, a.ay) * side(b, a.bx, a.by) < 0) return 0;
  return std::min({PointSegDistance(a.ax, a.ay, b), PointSegDistance(a.bx, a.by, b), PointSegDistance(b.ax, b.ay, a),
                   PointSegDistance(b.bx, b.by, a)});
}

// The passes held to the picked contour at compensation 0.1 (one cut, 20 mm, no taper) as the
// 2-axis passes are. The top edge of a plate with a slot 0.15 wide open at it ((40,30) (20.15,30)
// (20.15,22) (20,22) (20,30) (0,30)) cut on its right (outside the plate) by the open-figure
// taper, and the closed plate with that slot cut outside, entered below it or on the slot's floor:
// made with the slot's mouth bridged, the slot named once at a point of its narrow place on the
// drawn contour. The plain plate and its plain top edge: made without a word. Two squares joined
// by a neck 0.15 wide, cut inside: no path, the neck named. All drawn 100 mm to the right.
TEST_F(TaperNewCmd, PassesKeepTheCompensationOrTheCutIsRefused) {
  using Outline = std::vector<std::pair<double, double>>;
  const Outline slotEdge = {{140, 30}, {120.15, 30}, {120.15, 22}, {120, 22}, {120, 30}, {100, 30}};
  const Outline plainEdge = {{140, 30}, {100, 30}};
  auto closedPlate = [](Outline top) {
    top.insert(top.end(), {{100, 0}, {140, 0}, {140, 30}});
    return top;
  };
  const Outline necked = {{100, 0},     {104, 0},     {104, 1.925}, {105, 1.925}, {105, 0},     {109, 0}, {109, 4},
                          {105, 4},     {105, 2.075}, {104, 2.075}, {104, 4},     {100, 4},     {100, 0}};
  struct Row {
    const char* name;
    int type;  // 1 closed contour, 3 open figure
    Outline outline;
    bool inner;
    std::vector<const char*> script;
    enum { Plain, SlotNamed, Refused } answer;
  };
  const std::vector<const char*> open = {"140,32", "140,30", "130,30", "", "", "130,35", "130,35"};
  const std::vector<const char*> below = {"120,-2", "120,0"};
  const Row rows[] = {
      {"open top edge with the slot, right 0.1", 3, slotEdge, false, open, Row::SlotNamed},
      {"open plain top edge, right 0.1", 3, plainEdge, false, open, Row::Plain},
      {"closed plate with the slot, outside 0.1", 1, closedPlate(slotEdge), false, below, Row::SlotNamed},
      {"closed plate with the slot, entered on the slot's floor", 1, closedPlate(slotEdge), false,
       {"120.075,26", "120.075,22"}, Row::SlotNamed},
      {"closed plain plate, outside 0.1", 1, closedPlate(plainEdge), false, below, Row::Plain},
      {"two squares joined by a neck 0.15 wide, inside 0.1", 1, necked, true, {"102,2", "102,0"}, Row::Refused},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Rectangle();  // the path layer; the rectangle lies apart from the drawing
    for (size_t i = 0; i + 1 < r.outline.size(); ++i)
      AddLine(r.outline[i].first, r.outline[i].second, r.outline[i + 1].first, r.outline[i + 1].second);
    const bool inner = r.inner;
    driver->OnDialog([inner](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(208, "1", nullptr));
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      // Outer or inner shape (the open figure has no such choice).
      d.SetCheck(207, !inner, nullptr);
      d.SetCheck(210, inner, nullptr);
      ASSERT_TRUE(d.SetText(209, "0", nullptr));
      ASSERT_TRUE(d.SetText(219, "20", nullptr));
      d.SetText(223, "0", nullptr);
      d.SetCheck(220, false, nullptr);
      d.SetCheck(221, true, nullptr);
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    // Open: threaded above the edge's right end, entered there, walked left to its other end,
    // back to the threading point, both faces and the track on the side above.
    for (const char* line : r.script) Script({line});
    CCmdCreatePath4AxisNew cmd;
    cmd.m_nPathType = r.type;
    cmd.RunCommand();
    const std::string said = Output();
    CAcDbPath4AxisNew* p = FirstTaper();
    if (r.answer == Row::Refused) {
      EXPECT_EQ(p, nullptr) << "a path was made";
      if (p != nullptr) p->close();
      double x = 0, y = 0;
      ASSERT_TRUE(RefusedAt(said, x, y)) << said;
      EXPECT_TRUE(x >= 103.9 && x <= 105.1 && y >= 1.825 && y <= 2.175) << said;
      continue;
    }
    ASSERT_NE(p, nullptr) << said;
    // The drawn edges and the pass (its lower face; no taper), the leads from and back to the
    // threading point aside.
    std::vector<Seg> drawn, pass;
    for (size_t i = 0; i + 1 < r.outline.size(); ++i)
      drawn.push_back({r.outline[i].first, r.outline[i].second, r.outline[i + 1].first, r.outline[i + 1].second});
    const AcGePoint2d thread = p->m_ptStartLower;
    for (POSITION t = p->m_listTrack.GetHeadPosition(); t;) {
      const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
      const AcGePoint3d* prev = nullptr;
      for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
        const AcGePoint3d& at = track->m_listTrackPoint.GetNext(q)->m_ptLower;
        if (prev != nullptr && std::hypot(prev->x - thread.x, prev->y - thread.y) > 1e-6 &&
            std::hypot(at.x - thread.x, at.y - thread.y) > 1e-6)
          pass.push_back({prev->x, prev->y, at.x, at.y});
        prev = &at;
      }
    }
    p->close();
    ASSERT_FALSE(pass.empty());
    // (1) No point of the pass nearer the drawn edges than the compensation.
    double nearest = 1e300;
    for (const Seg& a : pass)
      for (const Seg& b : drawn) nearest = std::min(nearest, SegSegDistance(a, b));
    EXPECT_GE(nearest, 0.1 - 0.002);
    // (2) The pass comes to every point of the edges outside the slot (sampled every 0.05): none
    // is left farther than the compensation.
    double farthest = 0;
    for (const Seg& b : drawn) {
      const int n = static_cast<int>(std::ceil(std::hypot(b.bx - b.ax, b.by - b.ay) / 0.05));
      for (int k = 0; k <= n; ++k) {
        const double x = b.ax + (b.bx - b.ax) * k / n, y = b.ay + (b.by - b.ay) * k / n;
        if (x > 120 + 1e-9 && x < 120.15 - 1e-9) continue;  // the slot's floor
        if ((std::fabs(x - 120) < 1e-9 || std::fabs(x - 120.15) < 1e-9) && y < 30 - 1e-9) continue;  // its walls
        double to = 1e300;
        for (const Seg& a : pass) to = std::min(to, PointSegDistance(x, y, a));
        farthest = std::max(farthest, to);
      }
    }
    EXPECT_LE(farthest, 0.1 + 0.002);
    // The slot named once, on its wall or floor, 0.15 wide, the wire's path 0.2.
    std::vector<std::smatch> named;
    static const std::regex line("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要([0-9.]+), 已跨过\\.");
    for (std::sregex_iterator it(said.begin(), said.end(), line), end; it != end; ++it) named.push_back(*it);
    const size_t want = r.answer == Row::SlotNamed ? 1 : 0;
    if (named.size() != want) {
      ADD_FAILURE() << named.size() << " features named: " << said;
      continue;
    }
    if (want == 0) continue;
    const double x = std::stod(named[0][1]), y = std::stod(named[0][2]);
    const bool onWall = (std::fabs(x - 120) < 0.0006 || std::fabs(x - 120.15) < 0.0006) && y >= 22 - 0.0006 && y <= 30 + 0.0006;
    const bool onFloor = std::fabs(y - 22) < 0.0006 && x >= 120 - 0.0006 && x <= 120.15 + 0.0006;
    EXPECT_TRUE(onWall || onFloor) << said;
    EXPECT_NEAR(std::stod(named[0][3]), 0.15, 0.0011) << said;
    EXPECT_EQ(std::string(named[0][4]), "0.200");
  }
}


// A taper of two drawn contours: the 40 x 30 plate (0..40, 100..130) with a slot 8 deep at x 20
// in its top edge is the lower face; the same plate drawn 50 higher, its slot of another width,
// is the upper face, its base point matched to the lower one's; cut outside at 0.1, threaded at
// (10, 98.4) below the plate, entered at its lower left corner. Each face's passes are held to
// that face's drawn contour: with the same slot at both faces, or a slot of 0.2 at the upper face
// (exactly as wide as the wire's path, which goes down its middle), the path is made, each face's
// pass at the compensation from its own contour and coming to every point of it; with a slot of
// 0.15 at the upper face, too narrow for the wire, the path is made going across it, which is
// named. A hole of two squares (0..4 and 5..9, 100..104) joined by a neck 0.15 wide at the lower
// face and 0.45 at the upper, cut inside from (2, 102): the lower face's scrap falls apart at
// its neck, too narrow for the wire: refused with the place, no path, a failure counted.
TEST_F(TaperNewCmd, EachFaceOfATwoContourTaperKeepsClearOfItsOwnContour) {
  using Outline = std::vector<std::pair<double, double>>;
  auto shift = [](const Outline& v, double dy) {
    Outline out;
    for (const auto& q : v) out.emplace_back(q.first, q.second + dy);
    return out;
  };
  auto plate = [&](double w, double dy) {
    return shift({{0, 100}, {40, 100}, {40, 130}, {20 + w, 130}, {20 + w, 122}, {20, 122}, {20, 130}, {0, 130}, {0, 100}},
                 dy);
  };
  auto necked = [&](double w, double dy) {
    const double lo = 102 - w / 2, hi = 102 + w / 2;
    return shift({{0, 100}, {4, 100}, {4, lo}, {5, lo}, {5, 100}, {9, 100}, {9, 104}, {5, 104}, {5, hi}, {4, hi}, {4, 104},
                  {0, 104}, {0, 100}},
                 dy);
  };
  struct Row {
    const char* name;
    double lowerSlot, upperSlot;  // the slots' widths, or the necks' of a hole
    enum { Made, SlotNamed, Refused } answer;
    bool hole;
  };
  const Row rows[] = {
      {"slots 0.45 and 0.2", 0.45, 0.2, Row::Made, false},
      {"slots 0.45 and 0.45", 0.45, 0.45, Row::Made, false},
      {"slots 0.45 and 0.15", 0.45, 0.15, Row::SlotNamed, false},
      {"hole with necks 0.15 and 0.45", 0.15, 0.45, Row::Refused, true},
  };
  const bool savedMid = g_pGlobalParam->m_bTaperVersion_Mid;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    g_pGlobalParam->m_bTaperVersion_Mid = true;
    Rectangle();  // the path layer; the rectangle lies apart from the drawing
    const Outline faces[2] = {r.hole ? necked(r.lowerSlot, 0) : plate(r.lowerSlot, 0),
                              r.hole ? necked(r.upperSlot, 50) : plate(r.upperSlot, 50)};
    for (const Outline& o : faces)
      for (size_t i = 0; i + 1 < o.size(); ++i) AddLine(o[i].first, o[i].second, o[i + 1].first, o[i + 1].second);
    const bool inner = r.hole;
    driver->OnDialog([inner](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(208, "1", nullptr));
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      d.SetCheck(207, !inner, nullptr);
      d.SetCheck(210, inner, nullptr);
      ASSERT_TRUE(d.SetText(209, "0", nullptr));
      ASSERT_TRUE(d.SetText(219, "20", nullptr));
      // Both faces counter-clockwise, the upper face's base point onto the lower one's.
      ASSERT_TRUE(d.Click(236, nullptr));
      ASSERT_TRUE(d.Click(234, nullptr));
      ASSERT_TRUE(d.Click(239, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    if (r.hole)
      Script({"2,102", "2,100", "2,152", "2,150"});
    else
      Script({"10,98.4", "0,100", "10,148.4", "0,150"});
    CCmdCreatePath4AxisNew cmd;
    cmd.m_nPathType = kTaperDifferentContour;
    cmd.RunCommand();
    const std::string said = Output();
    EXPECT_EQ(Counter("上下异形:"), 1);
    EXPECT_EQ(Counter("成功次数:"), r.answer == Row::Refused ? 0 : 1);
    EXPECT_EQ(Counter("失败或退出次数:"), r.answer == Row::Refused ? 1 : 0);
    CAcDbPath4AxisNew* p = FirstTaper();
    if (r.answer == Row::Refused) {
      EXPECT_EQ(p, nullptr) << "a path was made";
      if (p != nullptr) p->close();
      // Named at the lower face's neck.
      double x = 0, y = 0;
      ASSERT_TRUE(RefusedAt(said, x, y)) << said;
      EXPECT_TRUE(x >= 3.9 && x <= 5.1 && y >= 101.825 && y <= 102.175) << said;
      continue;
    }
    ASSERT_NE(p, nullptr) << said;
    EXPECT_EQ(p->m_nTaperType, kTaperDifferentContour);
    // Each face's pass, the leads from and back to the threading point aside, against its own
    // contour (the upper one where the path holds it: moved onto the lower one's base point).
    for (int face = 0; face < 2; ++face) {
      SCOPED_TRACE(face == 0 ? "lower face" : "upper face");
      const double slot = face == 0 ? r.lowerSlot : r.upperSlot;
      const Outline o = plate(slot, 0);
      std::vector<Seg> drawn, pass;
      for (size_t i = 0; i + 1 < o.size(); ++i) drawn.push_back({o[i].first, o[i].second, o[i + 1].first, o[i + 1].second});
      const AcGePoint2d thread = face == 0 ? p->m_ptStartLower : p->m_ptStartUpper;
      EXPECT_LT(thread.distanceTo(AcGePoint2d(10, 98.4)), 1e-9);
      for (POSITION t = p->m_listTrack.GetHeadPosition(); t;) {
        const CAcDbTrack4Axis* track = p->m_listTrack.GetNext(t);
        const AcGePoint3d* prev = nullptr;
        for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
          const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
          const AcGePoint3d& at = face == 0 ? n->m_ptLower : n->m_ptUpper;
          if (prev != nullptr && std::hypot(prev->x - thread.x, prev->y - thread.y) > 1e-6 &&
              std::hypot(at.x - thread.x, at.y - thread.y) > 1e-6)
            pass.push_back({prev->x, prev->y, at.x, at.y});
          prev = &at;
        }
      }
      ASSERT_FALSE(pass.empty());
      double nearest = 1e300;
      for (const Seg& a : pass)
        for (const Seg& b : drawn) nearest = std::min(nearest, SegSegDistance(a, b));
      EXPECT_GE(nearest, 0.1 - 0.002);
      // Every point of the contour outside the slot (sampled every 0.05) has the pass within
      // the compensation; with both slots wide enough the slot too, but for its floor's corners,
      // which the wire rounds (within the compensation of them).
      const bool slotCut = r.answer == Row::Made;
      double farthest = 0, fx = 0, fy = 0;
      for (const Seg& b : drawn) {
        const int n = static_cast<int>(std::ceil(std::hypot(b.bx - b.ax, b.by - b.ay) / 0.05));
        for (int k = 0; k <= n; ++k) {
          const double x = b.ax + (b.bx - b.ax) * k / n, y = b.ay + (b.by - b.ay) * k / n;
          if (!slotCut && x > 20 - 1e-9 && x < 20 + slot + 1e-9 && y < 130 - 1e-9) continue;
          if (std::hypot(x - 20, y - 122) < 0.1 || std::hypot(x - 20 - slot, y - 122) < 0.1) continue;
          double to = 1e300;
          for (const Seg& a : pass) to = std::min(to, PointSegDistance(x, y, a));
          if (to > farthest) fx = x, fy = y;
          farthest = std::max(farthest, to);
        }
      }
      EXPECT_LE(farthest, 0.1 + 0.002) << "at " << fx << ", " << fy;
    }
    p->close();
    static const std::regex named("图形在\\((-?[0-9.]+), (-?[0-9.]+)\\)处宽度只有([0-9.]+), 电极丝轨迹需要0.200, 已跨过\\.");
    std::smatch m;
    EXPECT_EQ(std::regex_search(said, m, named), r.answer == Row::SlotNamed) << said;
    EXPECT_EQ(said.find("会切入工件!"), std::string::npos) << said;
  }
  g_pGlobalParam->m_bTaperVersion_Mid = savedMid;
}

// The wire between the faces of a two-contour taper: both faces the 40 x 30 plate with a slot
// 0.45 wide (as drawn for the test above, its upper face over its lower), cut outside at 0.1 from
// (10, 98.4), each face's pass going round its own contour's offset. Paired in step the path is
// taken. Paired out of step at the plate's lower right corner (the upper face going on up the
// right edge and along the top to the slot's mouth while the lower face waits at the corner, then
// the lower face following while the upper one waits) each face still keeps clear of its own
// contour, but halfway up the wire cuts across the plate: refused with a place of the plate.
TEST_F(TaperNewCmd, TheWireBetweenTheFacesOfATwoContourTaperKeepsClearOfThePartHalfwayUp) {
  const std::vector<AcGePoint2d> outline = {{0, 100},     {40, 100}, {40, 130}, {20.45, 130}, {20.45, 122},
                                            {20, 122},    {20, 130}, {0, 130},  {0, 100}};
  // The pass round it at 0.1 outside, its corners mitred, from and back to its lower left corner.
  const std::vector<AcGePoint2d> pass = {{-0.1, 99.9},  {40.1, 99.9},  {40.1, 130.1}, {20.35, 130.1}, {20.35, 122.1},
                                         {20.1, 122.1}, {20.1, 130.1}, {-0.1, 130.1}, {-0.1, 99.9}};
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> pairs;  // (lower, upper) corners of the pass, node by node
    bool taken;
  } rows[] = {
      {"in step", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}, true},
      {"out of step at the lower right corner",
       {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}},
       false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(kTaperDifferentContour));
    p->m_GY_nOffsetType = 2;
    p->m_GY_doOffset = 0.1;
    for (CCurvePtrList* curves : {&p->m_listCurveLower, &p->m_listCurveUpper}) {
      taperfix::Curves c;
      for (size_t i = 0; i + 1 < outline.size(); ++i) c.Line(outline[i], outline[i + 1]);
      CCurveHelper::MoveList_Curve(c.curves, *curves);
      CCurveHelper::MoveList_Bool(c.flags, curves == &p->m_listCurveLower ? p->m_listCurveLowerDir : p->m_listCurveUpperDir);
    }
    const AcGePoint2d thread(10, 98.4);
    p->m_ptStartLower = p->m_ptStartUpper = p->m_ptEndLower = p->m_ptEndUpper = thread;
    CAcDbTrack4Axis* track = new CAcDbTrack4Axis;
    auto add = [&](const AcGePoint2d& lower, const AcGePoint2d& upper) { taperfix::AddWireNode(*track, lower, upper, 20); };
    add(thread, thread);
    for (const auto& [l, u] : r.pairs) add(pass[l], pass[u]);
    add(thread, thread);
    p->m_listTrack.AddTail(track);
    const size_t shown = Output().size();
    EXPECT_EQ(Accept_TaperPath(*p), r.taken);
    const std::string said = Output().substr(shown);
    double x = 0, y = 0;
    EXPECT_EQ(RefusedAt(said, x, y), !r.taken) << said;
    if (!r.taken) {
      EXPECT_TRUE(x >= 20 && x <= 40 + 0.0006 && y >= 100 - 0.0006 && y <= 130 + 0.0006) << said;
    }
  }
}

// The open-figure taper on the plain top edge of a plate ((140,30) to (100,30)), entered at
// (130,30), walked left, the track above the edge at 0.1: threaded below the edge at (125,28), in
// the part, the lead-in to the pass's start (130,30.1) crosses the walked edge at (129.762,30):
// the place is said and the question asked; No, its default (no answer given), adds no path, Yes
// makes it. Threaded above, nothing is asked. Threaded square below the entry at (130,25), the
// lead-in runs through the walked figure's first point (130,30), and is named there.
TEST_F(TaperNewCmd, AnOpenFigureLeadInThroughThePartIsMadeOnlyOnYes) {
  const struct {
    const char* name;
    const char* thread;
    const char* answer;
    bool asked, made;
    const char* place = "(129.762, 30.000)";
  } rows[] = {
      {"threaded below, no answer", "125,28", nullptr, true, false},
      {"threaded below, No", "125,28", "%answer no", true, false},
      {"threaded below, Yes", "125,28", "%answer yes", true, true},
      {"threaded above", "125,32", nullptr, false, true},
      // Square below the entry, where the walked figure starts: the way runs through that end point.
      {"threaded square below the entry", "130,25", nullptr, true, false, "(130.000, 30.000)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Rectangle();  // the path layer
    AddLine(140, 30, 100, 30);
    driver->OnDialog([](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(208, "1", nullptr));
      ASSERT_TRUE(d.SetText(216, "0.1", nullptr));
      ASSERT_TRUE(d.SetText(209, "0", nullptr));
      ASSERT_TRUE(d.SetText(219, "20", nullptr));
      d.SetText(223, "0", nullptr);
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    Script({r.thread, "130,30", "120,30", "", "", "120,35", "120,35"});
    if (r.answer) Script({r.answer});
    CCmdCreatePath4AxisNew cmd;
    cmd.m_nPathType = 3;
    cmd.RunCommand();
    const std::string said = Output(), log = driver->LogText();
    EXPECT_EQ(said.find(std::string("切入线在") + r.place + "处穿过图形。") != std::string::npos, r.asked) << said;
    EXPECT_EQ(log.find(std::string("切入线在") + r.place + "处穿过图形, 仍然生成轨迹吗?") != std::string::npos, r.asked) << log;
    EXPECT_TRUE(driver->AtEnd());
    CAcDbPath4AxisNew* p = FirstTaper();
    EXPECT_EQ(p != nullptr, r.made) << said;
    if (p == nullptr) continue;
    // The pass runs above the edge at the compensation.
    const CAcDbTrack4Axis* track = p->m_listTrack.GetHead();
    ASSERT_NE(track, nullptr);
    int onPass = 0;
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
      const AcGePoint3d& at = track->m_listTrackPoint.GetNext(q)->m_ptLower;
      if (at.x < 100 || at.x > 140 || std::fabs(at.y - 30.1) > 1e-6) continue;
      ++onPass;
    }
    EXPECT_GE(onPass, 2);
    p->close();
  }
}

}  // namespace

// The base-point pick adds only the translation of the user coordinate system, and only when one
// of its components exceeds 0.001; its z and any rotation are left out.
TEST_F(TaperNewCmd, UcsOriginMovesThePickedPoint) {
  const double r = std::sqrt(0.5);
  struct Case {
    AcGePoint3d origin;
    AcGeVector3d xDir, yDir;
    double x, y;  // (1, 1) afterwards
  } cases[] = {
      {{0.001, -0.001, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1},
      {{0.0011, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0011, 1},
      {{10, -5, 3}, {1, 0, 0}, {0, 1, 0}, 11, -4},
      {{0, 0, 0}, {r, r, 0}, {-r, r, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Acad::eOk, db->setUcs(c.origin, c.xDir, c.yDir));
    double x = 1, y = 1;
    CCmdCreatePath4AxisNew::Trans_UcsOffset(x, y);
    EXPECT_NEAR(c.x, x, 1e-12) << c.origin.x;
    EXPECT_NEAR(c.y, y, 1e-12) << c.origin.x;
  }
}

// A base point: text and an empty answer ask again, cancel gives false; the point is moved by the
// UCS origin and becomes the last point.
TEST_F(TaperNewCmd, BasePointIsAskedUntilGivenAndBecomesTheLastPoint) {
  ASSERT_EQ(Acad::eOk, db->setUcs(AcGePoint3d(10, -5, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0)));
  resbuf last{};
  last.restype = RT3DPOINT;
  Script({"hello", "", "3,4"});
  double x = 0, y = 0;
  ASSERT_TRUE(CCmdCreatePath4AxisNew::GetBasePoint(x, y, "\n请选择 下底面 的基点:"));
  EXPECT_NEAR(x, 13, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
  ASSERT_EQ(RTNORM, acedGetVar("LASTPOINT", &last));
  EXPECT_NEAR(last.resval.rpoint[0], 13, 1e-12);
  EXPECT_NEAR(last.resval.rpoint[1], -1, 1e-12);
  const auto& prompts = driver->Prompts();
  EXPECT_EQ(std::count(prompts.begin(), prompts.end(), std::string("\n请选择 下底面 的基点:")), 3);
  Script({"<esc>"});
  x = y = 99;
  EXPECT_FALSE(CCmdCreatePath4AxisNew::GetBasePoint(x, y, "\n请选择 上底面 的基点:"));
  EXPECT_EQ(x, 99);
}

// A contour picked into curves: the threading point comes back, the curves lie at the asked
// height, run the asked way round and close; a cancel gives false and no curves.
TEST_F(TaperNewCmd, ContourPickedIntoCurvesTurnsTheAskedWay) {
  Rectangle();
  for (bool clockwise : {true, false}) {
    Script({"-5,10", "0,10"});
    CCurvePtrList curves;
    CBoolPtrList flags;
    double x = 0, y = 0;
    ASSERT_TRUE(CCmdCreatePath4AxisNew::Pick_ContourToCurveList(x, y, curves, flags, clockwise, 7.5)) << Output();
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 10);
    ASSERT_EQ(curves.GetCount(), flags.GetCount());
    ASSERT_GE(curves.GetCount(), 4);
    // Walk the curves along their flags: a closed loop at z 7.5 whose signed area says the turn.
    double area = 0;
    AcGePoint3d first, prev;
    bool started = false;
    POSITION pf = flags.GetHeadPosition();
    for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
      AcDbCurve* c = curves.GetNext(pos);
      const bool forward = *flags.GetNext(pf);
      AcGePoint3d s, e;
      c->getStartPoint(s);
      c->getEndPoint(e);
      if (!forward) std::swap(s, e);
      EXPECT_EQ(s.z, 7.5);
      if (!started) {
        first = s;
        started = true;
      } else {
        EXPECT_NEAR(s.distanceTo(prev), 0.0, 1e-9);
      }
      area += s.x * e.y - e.x * s.y;
      prev = e;
    }
    EXPECT_NEAR(prev.distanceTo(first), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(area) / 2, 800.0, 1e-6);
    EXPECT_EQ(area < 0, clockwise);
    CCurveHelper::DeleteCurveList(curves);
    CCurveHelper::DeleteBoolList(flags);
  }
  Script({"<esc>"});
  CCurvePtrList curves;
  CBoolPtrList flags;
  double x = 0, y = 0;
  EXPECT_FALSE(CCmdCreatePath4AxisNew::Pick_ContourToCurveList(x, y, curves, flags, true, 0));
  EXPECT_TRUE(curves.IsEmpty());
}

// The two faces picked as chains with base points: the upper face is moved onto the lower base
// point and keeps its drawn offset as the relative offset; faces running opposite ways ask, and
// No leaves the path without contours; a cancel at a base point gives false.
TEST_F(TaperNewCmd, FacesPickedAsChainsWithBasePoints) {
  Rectangle();  // lower face, counter-clockwise
  AddLine(50, 0, 90, 0);
  AddLine(90, 0, 90, 20);
  AddLine(90, 20, 50, 20);
  AddLine(50, 20, 50, 0);
  // Upper face drawn clockwise, far away.
  AddLine(200, 0, 200, 20);
  AddLine(200, 20, 240, 20);
  AddLine(240, 20, 240, 0);
  AddLine(240, 0, 200, 0);
  std::unique_ptr<CAcDbPath4AxisNew> p(taperfix::NewPath(kTaperDifferentContour));
  p->m_bDifferentContour_BasePoint_Relative = false;
  p->m_GY_bIsNeiKong = 0;
  CCmdCreatePath4AxisNew cmd;
  Script({"20,0", "0,0", "70,0", "50,0"});
  ASSERT_TRUE(cmd.Pick_DifferentContour_Ids(p.get())) << Output();
  EXPECT_EQ(p->m_doDifferentContour_ReleaveTopX, 50.0);
  EXPECT_EQ(p->m_doDifferentContour_ReleaveTopY, 0.0);
  EXPECT_EQ(p->m_ptStartUpper, AcGePoint2d(0, 0));
  EXPECT_EQ(p->m_ptEndLower, AcGePoint2d(0, 0));
  EXPECT_TRUE(p->m_bClosed);
  EXPECT_EQ(p->m_GY_nOffsetType, 2);  // outer shape running counter-clockwise
  ASSERT_FALSE(p->m_listCurveUpper.IsEmpty());
  ASSERT_EQ(p->m_listCurveUpper.GetCount(), p->m_listCurveUpperDir.GetCount());
  // The upper curves now lie on the lower rectangle, at the workpiece height.
  for (POSITION pos = p->m_listCurveUpper.GetHeadPosition(); pos != nullptr;) {
    AcGePoint3d a, b;
    AcDbCurve* c = p->m_listCurveUpper.GetNext(pos);
    c->getStartPoint(a);
    c->getEndPoint(b);
    for (const AcGePoint3d& q : {a, b}) {
      EXPECT_EQ(q.z, p->m_zd_doh);
      const bool onEdge = std::fabs(q.x) < 1e-9 || std::fabs(q.x - 40) < 1e-9 || std::fabs(q.y) < 1e-9 ||
                          std::fabs(q.y - 20) < 1e-9;
      EXPECT_TRUE(onEdge) << q.x << "," << q.y;
    }
  }
  EXPECT_TRUE(driver->MessageBoxTexts().empty());
  // Opposite ways: asked, No clears the contours.
  Script({"20,0", "0,0", "200,10", "200,0", "%answer no"});
  EXPECT_FALSE(cmd.Pick_DifferentContour_Ids(p.get())) << Output();
  ASSERT_EQ(driver->MessageBoxTexts().size(), 1u);
  EXPECT_EQ(driver->MessageBoxTexts()[0], "系统检测到上下表面的方向不一致，是否继续?");
  EXPECT_TRUE(p->m_listCurveLower.IsEmpty());
  EXPECT_TRUE(p->m_listCurveUpperDir.IsEmpty());
  // A cancel at the upper base point.
  Script({"20,0", "0,0", "70,0", "<esc>"});
  EXPECT_FALSE(cmd.Pick_DifferentContour_Ids(p.get()));
  EXPECT_TRUE(p->m_listCurveLower.IsEmpty());
}

TEST_F(TaperNewCmd, AddBoolListAppendsFlagsOfOneValue) {
  CBoolPtrList flags;
  flags.AddTail(new bool(false));
  CCmdCreatePath4AxisNew::AddBoolList(flags, true, 3);
  CCmdCreatePath4AxisNew::AddBoolList(flags, false, 0);
  std::vector<bool> got;
  for (POSITION pos = flags.GetHeadPosition(); pos != nullptr;) got.push_back(*flags.GetNext(pos));
  EXPECT_EQ(got, (std::vector<bool>{false, true, true, true}));
  while (!flags.IsEmpty()) delete flags.RemoveHead();
}

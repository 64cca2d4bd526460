// Per-element variable taper: the one-sided taper dialog (an arc keeps one taper, angles 0..60),
// single edits and continuation ranges, a whole circle taking one edit on every element with the
// regenerated upper face where the angle puts it, Esc giving the records back, the missing path
// and the limit of touched paths.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdVariableTaper.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "plugin/commands/edit/tests/TaperEditFixture.h"
#include "plugin/commands/edit/tests/SyncLineFixture.h"
#include "plugin/geometry/offset/OffsetNode.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

struct NodeValues {
  int same;
  double start, end;
  int sideStart, sideEnd;
};

bool Prompted(const std::vector<std::string>& prompts, const std::string& text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}
}  // namespace

class VariableTaper : public TaperEditFixture {
 public:
  // One record per element: 2 degrees at both ends, left offset.
  static void AddNodes(CAcDbPath4AxisNew* p) { taperfix::AddOffsetNodes(p, 2.0); }
  // Seven elements moved by dx: 0 (0,0)-(40,0), 1 to (60,10), 2 to (60,30), 3 the quarter arc
  // about (50,30) to (50,40), 4 to (10,40), 5 to (0,30), 6 back to (0,0).
  AcDbObjectId AddHeptagon(double dx = 0.0) {
    CAcDbPath4AxisNew* p = taperfix::NewPath(kTaperVariable);
    taperfix::Curves c;
    c.Line({dx, 0}, {dx + 40, 0}).Line({dx + 40, 0}, {dx + 60, 10}).Line({dx + 60, 10}, {dx + 60, 30});
    c.Arc({dx + 50, 30}, 10, 0.0, kPi / 2).Line({dx + 50, 40}, {dx + 10, 40}).Line({dx + 10, 40}, {dx, 30});
    c.Line({dx, 30}, {dx, 0});
    CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
    CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
    AddNodes(p);
    EXPECT_TRUE(p->Calc_Track());
    return Add(p);
  }
  // A whole circle of radius 20 about (50,50) as three arcs.
  AcDbObjectId AddCircle3() {
    CAcDbPath4AxisNew* p = taperfix::NewPath(kTaperVariable);
    taperfix::Curves c;
    c.Arc({50, 50}, 20, 0.0, 2 * kPi / 3).Arc({50, 50}, 20, 2 * kPi / 3, 4 * kPi / 3).Arc({50, 50}, 20, 4 * kPi / 3, 2 * kPi);
    CCurveHelper::MoveList_Curve(c.curves, p->m_listCurve);
    CCurveHelper::MoveList_Bool(c.flags, p->m_listCurveDir);
    p->m_bWholeCircle = true;
    AddNodes(p);
    EXPECT_TRUE(p->Calc_Track());
    return Add(p);
  }
  static std::vector<NodeValues> Nodes(const AcDbObjectId& id) {
    std::vector<NodeValues> out;
    CAcDbPath4AxisNew* p = OpenNew(id);
    if (p == nullptr) return out;
    for (POSITION pos = p->m_listOffsetNode.GetHeadPosition(); pos != nullptr;) {
      const COffsetNode* n = p->m_listOffsetNode.GetNext(pos);
      out.push_back({n->m_bSameAngle, n->m_dStartAngle, n->m_dEndAngle, n->m_nStartSide, n->m_nEndSide});
    }
    p->close();
    return out;
  }
  static std::vector<std::pair<AcGePoint2d, AcGePoint2d>> NodePairs(const AcDbObjectId& id) {
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> out;
    CAcDbPath4AxisNew* p = OpenNew(id);
    if (p == nullptr) return out;
    for (POSITION pos = p->m_listNode.GetHeadPosition(); pos != nullptr;) {
      const CAcDbPath4AxisNode* n = p->m_listNode.GetNext(pos);
      out.emplace_back(n->m_ptLower, n->m_ptUpper);
    }
    p->close();
    return out;
  }
  // The next dialog: the angle typed in 539 (and 540 with "不相同"), then OK.
  void AnswerDialog(const std::string& start, const std::string& end = "") {
    driver->OnDialog([start, end](kes::ui::DialogAccess& d) {
      EXPECT_EQ(d.Caption(), "变锥_单边角度设置");
      if (!end.empty()) {
        ASSERT_TRUE(d.Click(IDC_ON_NOT_SAME, nullptr));
        ASSERT_TRUE(d.SetText(IDC_ON_END_ANGLE, end, nullptr));
        ASSERT_TRUE(d.Click(IDC_ON_END_RIGHT, nullptr));
      }
      ASSERT_TRUE(d.SetText(IDC_ON_START_ANGLE, start, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
  }
};

namespace {
const char* const kMid[] = {"20,0", "50,5", "60,20", "57.0711,37.0711", "30,40", "5,35", "0,15"};
}

// The dialog on a record: an arc opens with one taper and refuses "不相同"; a line keeps the
// stored choice; 61 degrees is refused and the dialog stays open, 0 is taken.
TEST_F(VariableTaper, DialogKeepsOneTaperOnArcsAndLimitsTheAngle) {
  struct Case {
    const char* name;
    BYTE line, same;
    bool notSameRefused;
  };
  const Case cases[] = {{"arc stored as two", 0, 0, true}, {"line stored as two", 1, 0, false}, {"line stored as one", 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COffsetNode node;
    node.m_bIsLine = c.line;
    node.m_bSameAngle = c.same;
    node.m_dStartAngle = 3;
    node.m_dEndAngle = 4;
    node.m_nStartSide = 1;
    node.m_nEndSide = -1;
    bool stayedOpen = false;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      const auto controls = d.Controls();
      const bool shownSame = c.line == 0 || c.same != 0;
      EXPECT_EQ(FindControl(controls, IDC_ON_SAME)->value, shownSame ? "checked" : "unchecked");
      EXPECT_EQ(FindControl(controls, IDC_ON_NOT_SAME)->value, shownSame ? "unchecked" : "checked");
      EXPECT_EQ(FindControl(controls, IDC_ON_END_ANGLE)->enabled, !shownSame);
      EXPECT_EQ(FindControl(controls, IDC_ON_START_RIGHT)->value, "checked");
      ASSERT_TRUE(d.Click(IDC_ON_NOT_SAME, nullptr));
      EXPECT_EQ(FindControl(d.Controls(), IDC_ON_NOT_SAME)->value, c.notSameRefused ? "unchecked" : "checked");
      ASSERT_TRUE(d.SetText(IDC_ON_START_ANGLE, "61", nullptr));
      d.Click(IDOK, nullptr);
      stayedOpen = d.IsOpen();
      ASSERT_TRUE(d.SetText(IDC_ON_START_ANGLE, "0", nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    const size_t boxes = driver->MessageBoxTexts().size();
    CDlgCmdEditOffsetNode dlg;
    dlg.m_pNode = &node;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dlg.m_doStartAngle, 0.0);
    EXPECT_EQ(dlg.m_bSame, c.notSameRefused ? 1 : 0);
    EXPECT_EQ(dlg.m_bStartLeft, 0);
    const auto& texts = driver->MessageBoxTexts();
    bool arcBox = false;
    for (size_t i = boxes; i < texts.size(); ++i) arcBox = arcBox || texts[i] == "圆弧首尾的偏移参数必须相同！！";
    EXPECT_EQ(arcBox, c.notSameRefused);
  }
}

// Continuation from element 5 to element 2: nodes 2 to 5 take what was entered for node 5; a
// second pick on the first element is refused and the counter stays. A single edit follows.
TEST_F(VariableTaper, ContinuationRangeAndSingleEdit) {
  const AcDbObjectId id = AddHeptagon();
  Script({"y", kMid[5], kMid[5], kMid[2]});
  AnswerDialog("7", "9");
  Script({"n", kMid[0]});
  AnswerDialog("4");
  Script({""});
  CCmdVariableTaper_New().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n锥度延续: 不能是同一条边, 请重新选择"));
  EXPECT_EQ(LogCounter("变锥角度设置:"), 1);
  EXPECT_EQ(LogCounter("成功次数:"), 1);
  const auto nodes = Nodes(id);
  ASSERT_EQ(nodes.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const NodeValues& n = nodes[k];
    if (k >= 2 && k <= 5) {
      EXPECT_EQ(n.same, 0);
      EXPECT_EQ(n.start, 7.0);
      EXPECT_EQ(n.end, 9.0);
      EXPECT_EQ(n.sideStart, -1);
      EXPECT_EQ(n.sideEnd, 1);
    } else {
      EXPECT_EQ(n.same, 1);
      EXPECT_EQ(n.start, k == 0 ? 4.0 : 2.0);
      EXPECT_EQ(n.end, n.start);
    }
  }
}

// A whole circle: one edit sets every record, and the regenerated upper face lies inside the
// lower one by the plate's height times the tangent of the new angle.
TEST_F(VariableTaper, WholeCircleTakesOneEditEverywhere) {
  const AcDbObjectId id = AddCircle3();
  Script({"50,70"});
  AnswerDialog("5");
  Script({""});
  CCmdVariableTaper_New().RunCommand();
  for (const NodeValues& n : Nodes(id)) EXPECT_EQ(n.start, 5.0);
  const double inset = 20.0 * std::tan(5.0 * kPi / 180.0);
  int onFace = 0;
  for (const auto& pr : NodePairs(id)) {
    const double rl = std::hypot(pr.first.x - 50, pr.first.y - 50);
    if (std::fabs(rl - 20.0) > 1e-6) continue;
    ++onFace;
    EXPECT_NEAR(std::hypot(pr.second.x - 50, pr.second.y - 50), 20.0 - inset, 1e-6);
  }
  EXPECT_GE(onFace, 3);
}

// Esc gives every touched path back its records, so records and tracks agree.
TEST_F(VariableTaper, EscGivesTheRecordsBack) {
  const AcDbObjectId a = AddHeptagon(), b = AddHeptagon(100);
  const auto pairsBefore = NodePairs(a);
  Script({kMid[0]});
  AnswerDialog("9");
  Script({"120,0"});
  AnswerDialog("8");
  Script({"<esc>"});
  CCmdVariableTaper_New().RunCommand();
  EXPECT_EQ(LogCounter("失败或退出次数:"), 1);
  for (const AcDbObjectId& id : {a, b})
    for (const NodeValues& n : Nodes(id)) EXPECT_EQ(n.start, 2.0);
  const auto pairsAfter = NodePairs(a);
  ASSERT_EQ(pairsAfter.size(), pairsBefore.size());
  for (size_t i = 0; i < pairsAfter.size(); ++i) EXPECT_LT(pairsAfter[i].second.distanceTo(pairsBefore[i].second), 1e-12);

  // The editing after Test4 on one path: Esc gives the records back too, and logs nothing.
  Script({kMid[0]});
  AnswerDialog("9");
  Script({"<esc>"});
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, a, AcDb::kForWrite), Acad::eOk);
  CCmdVariableTaper_New().RunCommand_Test4(static_cast<CAcDbPath4AxisNew*>(obj));
  obj->close();
  EXPECT_TRUE(driver->AtEnd());  // the dialog was answered
  for (const NodeValues& n : Nodes(a)) EXPECT_EQ(n.start, 2.0);
  EXPECT_EQ(LogCounter("总次数:"), 1);
}

// No variable-taper path: the message and an exit. A different-contour path is no target either,
// nor for the editing after Test4 (which logs nothing).
TEST_F(VariableTaper, NoVariablePathExits) {
  const AcDbObjectId id = Add(syncfix::NewDifferentContourPath());
  CCmdVariableTaper_New().RunCommand();
  EXPECT_NE(Output().find("\n系统未检测到可用的锥度轨迹，已退出！"), std::string::npos);
  EXPECT_EQ(LogCounter("失败或退出次数:"), 1);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
  CCmdVariableTaper_New().RunCommand_Test4(static_cast<CAcDbPath4AxisNew*>(obj));
  obj->close();
  EXPECT_NE(Output().find("\n当前轨迹不是新版变锥轨迹, 请重新选择！"), std::string::npos);
  EXPECT_EQ(LogCounter("总次数:"), 1);
}

// Twenty paths can be touched; a pick on a 21st is refused with the limit message.
TEST_F(VariableTaper, TwentyFirstPathIsRefused) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 21; ++i) ids.push_back(AddHeptagon(100.0 * i));
  for (int i = 0; i < 21; ++i) {
    driver->Push(std::to_string(100 * i + 20) + ",0");
    if (i < 20) AnswerDialog("6");
  }
  driver->Push("");
  CCmdVariableTaper_New().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n同时操作的轨迹数量已经达到了数量上限!"));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(Nodes(ids[i])[0].start, i < 20 ? 6.0 : 2.0) << i;
}

// The add and delete keywords set the marker's colour; other text is no keyword of theirs.
TEST_F(VariableTaper, AddAndDeleteKeywords) {
  const struct {
    const char* typed;
    bool known;
    BYTE red;
  } cases[] = {{"d", true, 1}, {" ADD ", true, 0}, {"del", true, 1}, {"a", true, 0}, {"Y", false, 0}, {"", false, 0}};
  CCmdVariableTaper_New jig;
  EXPECT_EQ(0, jig.m_bMarkRed);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.known, jig.ParseKeyword_AddDel(c.typed));
    EXPECT_EQ(c.red, jig.m_bMarkRed);
  }
}

// The angle of an edge: a number replaces the value shown, text that is none is asked again,
// Enter keeps the value, Esc gives up.
TEST_F(VariableTaper, EdgeAngleQuestion) {
  double angle = 2.0;
  Script({"x", "3.5"});
  EXPECT_TRUE(CCmdVariableTaper_New::GetEdgeTaperAngle(angle));
  EXPECT_DOUBLE_EQ(3.5, angle);
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n请输入所选择边的锥度角< 2.0000 >: "));
  Script({""});
  EXPECT_TRUE(CCmdVariableTaper_New::GetEdgeTaperAngle(angle));
  EXPECT_DOUBLE_EQ(3.5, angle);
  Script({"<esc>"});
  EXPECT_FALSE(CCmdVariableTaper_New::GetEdgeTaperAngle(angle));
  EXPECT_DOUBLE_EQ(3.5, angle);
}

// A continuation's range over five records: either order of the ends, ends outside the list
// (only the records inside take the values), a range wholly outside, and the edited record
// inside its own range keeping its own values.
TEST(VariableTaperRange, RecordsOfTheRangeTakeTheEditedValues) {
  const struct {
    int k1, k2;
    const char* changed;  // one mark per record: x takes the values
  } cases[] = {{1, 3, ".x.x."}, {3, 1, ".x.x."}, {-2, 1, "xx..."}, {3, 9, "...xx"}, {9, -4, "xx.xx"},
               {-3, -1, "....."}, {5, 7, "....."}, {2, 2, "....."}, {0, 0, "x...."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.k1) + ".." + std::to_string(c.k2));
    COffsetNodePtrList nodes;
    for (int k = 0; k < 5; ++k) {
      COffsetNode* n = new COffsetNode;
      n->m_nIndex = k;
      n->m_bSameAngle = 1;
      n->m_dStartAngle = n->m_dEndAngle = 2.0;
      n->m_nStartSide = n->m_nEndSide = -1;
      nodes.AddTail(n);
    }
    // The edited record is the middle one, with values of its own.
    COffsetNode* edited = nodes.GetAt(nodes.FindIndex(2));
    edited->m_bSameAngle = 0;
    edited->m_dStartAngle = 7.0;
    edited->m_dEndAngle = 9.0;
    edited->m_nEndSide = 1;
    CCmdVariableTaper_New::CopyToRange(nodes, c.k1, c.k2, edited);
    int k = 0;
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr; ++k) {
      const COffsetNode* n = nodes.GetNext(pos);
      EXPECT_EQ(n->m_nIndex, k);
      const bool takes = c.changed[k] == 'x' || k == 2;
      EXPECT_EQ(n->m_bSameAngle, takes ? 0 : 1) << k;
      EXPECT_EQ(n->m_dStartAngle, takes ? 7.0 : 2.0) << k;
      EXPECT_EQ(n->m_dEndAngle, takes ? 9.0 : 2.0) << k;
      EXPECT_EQ(n->m_nStartSide, -1) << k;
      EXPECT_EQ(n->m_nEndSide, takes ? 1 : -1) << k;
    }
    for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) delete nodes.GetNext(pos);
  }
}

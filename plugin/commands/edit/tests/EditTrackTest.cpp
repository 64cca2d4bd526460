// Attached tracks of taper paths: the insertion point on a pass, the lower chain with a point
// deleted again, the record of the track at the insertion point kept when the assistant is
// cancelled, the regenerated track running out along the chain and back, Esc giving the slot
// back, a pick on the upper surface, and a path whose seven slots are used.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/codec.h"
#include "plugin/commands/edit/CmdEditTrack.h"
#include "plugin/commands/edit/tests/TaperEditFixture.h"
#include "plugin/params/dialogs/DlgEditParamAssis.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/path/PathEditHelper.h"
#include "plugin/taper/tests/TaperPathFixture.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const std::string& text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

std::string Label(const CAcDbTrack4Axis* t) {
  char name[33] = {};
  std::memcpy(name, t->m_oParam.m_szName, 32);
  return kes::GbkToUtf8(name);
}

struct Seg {
  AcGePoint3d from, to;
};
}  // namespace

class EditTrack : public TaperEditFixture {
 public:
  // The rounded rectangle with three cuts; the middle of the first curve of cut 1 on the lower
  // surface (pick) and on the upper one.
  AcDbObjectId AddTaper(AcGePoint3d& lowerPick, AcGePoint3d& upperPick, int attachCount = 0) {
    CAcDbPath4AxisNew* p = taperfix::NewRoundedRectPath();
    EXPECT_TRUE(p->Calc_Track());
    for (int side = 0; side < 2; ++side) {
      const auto& list = side == 0 ? p->m_listPassLower[0] : p->m_listPassUpper[0];
      EXPECT_FALSE(list.IsEmpty());
      AcDbCurve* c = list.GetHead();
      double end = 0, length = 0;
      c->getEndParam(end);
      c->getDistAtParam(end, length);
      AcGePoint3d mid;
      c->getPointAtDist(length / 2, mid);
      (side == 0 ? lowerPick : upperPick) = mid;
    }
    p->m_nAttachCount = attachCount;
    return Add(p);
  }
  static std::vector<Seg> Lines(const CCurvePtrList& list) {
    std::vector<Seg> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      AcDbCurve* c = list.GetNext(pos);
      Seg s;
      c->getStartPoint(s.from);
      c->getEndPoint(s.to);
      out.push_back(s);
    }
    return out;
  }
  static std::string P(double x, double y) { return Pt(x, y); }
  static std::string P3(const AcGePoint3d& q) {
    char text[96];
    std::snprintf(text, sizeof text, "%.6f,%.6f,%.6f", q.x, q.y, q.z);
    return text;
  }
};

// Three lower points give three lines from the insertion point; deleting the second joins the
// first and the third. Enter twice and the assistant cancelled: the slot keeps the record of the
// track at the insertion point, and the regenerated attached track runs out and back.
TEST_F(EditTrack, LowerChainDeleteJoinsAndEnterKeepsTheRecordOfTheTrackAtTheInsertion) {
  AcGePoint3d pick, upper;
  const AcDbObjectId id = AddTaper(pick, upper);
  // The upper insertion point: where the pass's upper chain passes over the pick.
  AcGePoint3d upperAt;
  {
    CAcDbPath4AxisNew* p = OpenNew(id);
    ASSERT_NE(p, nullptr);
    CAcDbTrack4Axis* t = nullptr;
    POSITION at = nullptr;
    ASSERT_TRUE(CPathEditHelper::FindTrack4AxisAtPt(pick, t, at, p->m_listTrack));
    const AcGePoint3d u = t->m_listTrackPoint.GetHead()->m_ptUpper;
    upperAt.set(u.x, u.y, p->m_zd_doh);
    p->close();
  }
  const AcGePoint3d p1(pick.x, pick.y - 3, 0), p2(pick.x + 4, pick.y - 6, 0), p3(pick.x + 8, pick.y - 3, 0);
  Script({P(pick.x, pick.y).c_str(), P(p1.x, p1.y).c_str(), P(p2.x, p2.y).c_str(), P(p3.x, p3.y).c_str(), "d",
          P3(upperAt).c_str(), P(p2.x, p2.y).c_str(), "a", "", ""});
  std::vector<std::string> items;
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    for (const auto& c : d.Controls())
      if (c.id == IDC_PA_CUT) items = c.items;
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  CCmdEditTrack().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n*不能删除插入点*"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n[增加轨迹点_下表面] 请输入增加轨迹的第 4 个点 <删除(D) / 增加上表面轨迹点(Enter)> :"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n[增加轨迹点_上表面] 请输入增加轨迹的第 1 个点 <删除(D) / 完成(Enter)> :"));
  EXPECT_EQ(items, (std::vector<std::string>{"第 1 刀加工参数", "第 2 刀加工参数", "第 3 刀加工参数"}));

  CAcDbPath4AxisNew* p = OpenNew(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nAttachCount, 1);
  EXPECT_FALSE(p->m_bShowAttach);
  EXPECT_FALSE(p->kesIsHighlighted());
  const auto lines = Lines(p->m_listAttachLower[0]);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LT(lines[0].from.distanceTo(AcGePoint3d(p->m_ptAttachLower[0].x, p->m_ptAttachLower[0].y, 0)), 1e-9);
  EXPECT_LT(lines[0].from.distanceTo(pick), 1e-6);  // the insertion point lies on the pass
  EXPECT_LT(lines[0].to.distanceTo(p1), 1e-6);
  EXPECT_LT(lines[1].from.distanceTo(p1), 1e-6);
  EXPECT_LT(lines[1].to.distanceTo(p3), 1e-6);
  // The regeneration gave the empty upper chain zero-length lines at its insertion point.
  for (const Seg& s : Lines(p->m_listAttachUpper[0])) {
    EXPECT_LT(s.from.distanceTo(p->m_ptAttachUpper[0]), 1e-9);
    EXPECT_LT(s.to.distanceTo(p->m_ptAttachUpper[0]), 1e-9);
  }
  // The cut-1 record, byte for byte (the insertion point lies on cut 1), and the attached track
  // out along the chain and back to the insertion point.
  const CAcDbTrack4Axis* attached = nullptr;
  const CAcDbTrack4Axis* cut1 = nullptr;
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos != nullptr;) {
    const CAcDbTrack4Axis* t = p->m_listTrack.GetNext(pos);
    if (Label(t) == "附属轨迹") attached = t;
    if (cut1 == nullptr && Label(t) == "第1刀") cut1 = t;
  }
  ASSERT_NE(attached, nullptr);
  ASSERT_NE(cut1, nullptr);
  CTrackParam want;
  std::memcpy(static_cast<void*>(&want), &cut1->m_oParam, sizeof want);
  EXPECT_EQ(0, std::memcmp(&p->m_oAttachTrackParam[0], &want, sizeof want));
  std::vector<AcGePoint2d> lower;
  for (POSITION pos = attached->m_listTrackPoint.GetHeadPosition(); pos != nullptr;)
  {
    const AcGePoint3d q = attached->m_listTrackPoint.GetNext(pos)->m_ptLower;
    lower.emplace_back(q.x, q.y);
  }
  ASSERT_GE(lower.size(), 5u);
  EXPECT_LT(lower.front().distanceTo(AcGePoint2d(pick.x, pick.y)), 1e-6);
  EXPECT_LT(lower.back().distanceTo(AcGePoint2d(pick.x, pick.y)), 1e-6);
  bool reachesP3 = false;
  for (const AcGePoint2d& q : lower) reachesP3 = reachesP3 || q.distanceTo(AcGePoint2d(p3.x, p3.y)) < 1e-6;
  EXPECT_TRUE(reachesP3);
  p->close();
}

// Esc after entering points leaves the slot lines and the count as they were.
TEST_F(EditTrack, EscGivesTheSlotBack) {
  AcGePoint3d pick, upper;
  const AcDbObjectId id = AddTaper(pick, upper);
  {
    CAcDbPath4AxisNew* p = OpenNew(id);
    p->upgradeOpen();
    p->m_listAttachLower[0].AddTail(new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)));
    p->close();
  }
  Script({P(pick.x, pick.y).c_str(), "5,-5", "6,-7", "<esc>"});
  CCmdEditTrack().RunCommand();
  CAcDbPath4AxisNew* p = OpenNew(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nAttachCount, 0);
  const auto lines = Lines(p->m_listAttachLower[0]);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].to.distanceTo(AcGePoint3d(2, 2, 0)), 1e-12);
  EXPECT_FALSE(p->m_bShowAttach);
  p->close();
}

// A path whose seven slots are used takes no further track: the pick is refused with its message.
TEST_F(EditTrack, FullPathIsRefused) {
  AcGePoint3d pick, upper;
  const AcDbObjectId id = AddTaper(pick, upper, CAcDbPath4AxisNew::kMaxAttach);
  Script({P(pick.x, pick.y).c_str(), "<esc>"});
  CCmdEditTrack().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n当前轨迹的附属轨迹数量已经达到了数量上限!"));
  CAcDbPath4AxisNew* p = OpenNew(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nAttachCount, CAcDbPath4AxisNew::kMaxAttach);
  EXPECT_FALSE(p->kesIsHighlighted());
  p->close();
}

// A pick on the upper surface starts with the upper chain and Enter finishes at once: the slot
// is counted without a record asked.
TEST_F(EditTrack, UpperPickStartsWithTheUpperChain) {
  AcGePoint3d pick, upper;
  const AcDbObjectId id = AddTaper(pick, upper);
  Script({P3(upper).c_str(), ""});
  CCmdEditTrack().RunCommand();
  ASSERT_GE(driver->Prompts().size(), 2u);
  EXPECT_EQ(driver->Prompts()[1], "\n[增加轨迹点_上表面] 请输入增加轨迹的第 1 个点 <删除(D) / 完成(Enter)> :");
  CAcDbPath4AxisNew* p = OpenNew(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nAttachCount, 1);
  // The insertion points are the two ends of the wire through the pick.
  EXPECT_LT(AcGePoint2d(p->m_ptAttachUpper[0].x, p->m_ptAttachUpper[0].y).distanceTo(AcGePoint2d(upper.x, upper.y)), 1e-6);
  EXPECT_NEAR(p->m_ptAttachUpper[0].z, p->m_zd_doh, 1e-12);
  EXPECT_LT(AcGePoint2d(p->m_ptAttachLower[0].x, p->m_ptAttachLower[0].y).distanceTo(AcGePoint2d(pick.x, pick.y)), 1e-6);
  p->close();
}

TEST(EditTrackChain, DeletingAPointJoinsItsTwoLines) {
  struct Case {
    int k;
    bool removed;
    std::vector<double> endsX;  // x of the end of each line left (lines along y = 0)
  };
  const Case cases[] = {{1, true, {2, 3}}, {2, true, {1, 3}}, {3, true, {1, 2}}, {0, false, {1, 2, 3}}, {4, false, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    CCurveHelper::CurveList lines;
    for (int i = 0; i < 3; ++i) lines.AddTail(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 1, 0, 0)));
    EXPECT_EQ(CCmdEditTrack::DeleteAttachLine_At(lines, c.k), c.removed);
    std::vector<double> ends;
    AcGePoint3d prevEnd(0, 0, 0);
    for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
      AcDbCurve* l = lines.GetNext(pos);
      AcGePoint3d s, e;
      l->getStartPoint(s);
      l->getEndPoint(e);
      EXPECT_LT(s.distanceTo(prevEnd), 1e-12);  // still a chain
      prevEnd = e;
      ends.push_back(e.x);
    }
    EXPECT_EQ(ends, c.endsX);
    while (!lines.IsEmpty()) delete lines.RemoveHead();
  }
}

// The graft command: which drawn curves can be picked and the chain followed from the pick, the
// chain placed on a pass (reversed by Enter, on the tab pass), the node and its chain copy, the
// merged excursion in the tracks, deleting one or all grafts, Esc, and the slot limits; and its
// settings dialog.
#include <memory>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditGraft.h"
#include "plugin/commands/edit/DlgCmdEditGraftPoint.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/core/ListRelease.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

std::string IniValue(const char* key) {
  char text[64] = {};
  GetPrivateProfileString("GraftPoint", key, "<none>", text, sizeof text, GetVoskArxIniPath());
  return text;
}

// The chain of a slot as its points in running order: the start of the first curve, then the end
// of every curve.
std::vector<AcGePoint3d> ChainPoints(const CCurvePtrList& curves, const CBoolPtrList& flags) {
  std::vector<AcGePoint3d> out;
  POSITION f = flags.GetHeadPosition();
  for (POSITION pos = curves.GetHeadPosition(); pos;) {
    AcDbCurve* c = curves.GetNext(pos);
    const bool forward = f ? *flags.GetNext(f) : true;
    AcGePoint3d s, e;
    c->getStartPoint(s);
    c->getEndPoint(e);
    if (!forward) std::swap(s, e);
    if (out.empty()) out.push_back(s);
    out.push_back(e);
  }
  return out;
}

AcDbPolyline* Pline(std::initializer_list<AcGePoint2d> pts, bool closed) {
  auto* p = new AcDbPolyline;
  unsigned i = 0;
  for (const AcGePoint2d& q : pts) p->addVertexAt(i++, q);
  p->setClosed(closed);
  return p;
}

// Whether a track vertex lies at the point.
bool TrackVertexAt(const CAcDbPath& p, const AcGePoint3d& pt) {
  for (const auto& track : PickJigFixture::Tracks(p))
    for (const AcGePoint2d& q : track)
      if (q.distanceTo(AcGePoint2d(pt.x, pt.y)) < 1e-6) return true;
  return false;
}

void AcceptDialog(kes::ui::TestDriver& driver) {
  driver.OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDOK, nullptr)); });
}
}  // namespace

class GraftPoint : public EditJigFixture {
 public:
  // An open U of three lines with its bottom-left corner at (x, y): up 5, right 5, down 5.
  void AddU(double x, double y) {
    AddLine(x, y, x, y + 5);
    AddLine(x, y + 5, x + 5, y + 5);
    AddLine(x + 5, y + 5, x + 5, y);
  }
};

// Closed shapes never become candidates, nor a polyline whose ends meet; lines, arcs and open
// polylines do.
TEST_F(GraftPoint, ClosedPolylineTest) {
  struct Case {
    std::initializer_list<AcGePoint2d> pts;
    bool closedFlag;
    bool closed;
  } cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}}, true, true},
      {{{0, 0}, {1, 0}, {1, 1}, {0.00005, 0}}, false, true},
      {{{0, 0}, {1, 0}, {1, 1}, {0.0002, 0}}, false, false},
      {{{0, 0}, {0.00005, 0}}, false, false},
      {{{0, 0}, {1, 0}, {1, 1}}, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::unique_ptr<AcDbPolyline> p(Pline(cases[i].pts, cases[i].closedFlag));
    EXPECT_EQ(cases[i].closed, CCmdEditPath_Graft::IsPolylineClosed(p.get())) << i;
  }
}

TEST_F(GraftPoint, OnlyOpenCurvesArePicked) {
  AddPath(SquareSetup(0, 0, 20));
  AddCircle(60, 10, 3);
  Add(new AcDbEllipse(AcGePoint3d(80, 10, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
  Add(Pline({{50, 30}, {55, 30}, {55, 35}}, true));
  Add(Pline({{60, 30}, {65, 30}, {65, 35}, {60, 30.00005}}, false));
  AddU(40, 0);
  // Circle, ellipse, closed polyline, polyline with meeting ends: refused; the U is taken.
  Script({"63,10", "84,10", "52,30", "62,30", "42.5,5", "<esc>"});
  CCmdEditPath_Graft().RunCommand();
  EXPECT_EQ(4u, Count(Output(), "\n选择拼接图形失败,请重新选择!"));
  EXPECT_EQ(1u, Count(Output(), "\n请选择轨迹上的插入点: <反向(Enter)>"));
}

// The chain followed both ways from the pick; a closed chain is refused and its curves stay out
// of the candidates.
TEST_F(GraftPoint, ChainFromThePick) {
  CCmdEditPath_Graft jig;
  auto line = [](double x0, double y0, double x1, double y1) -> AcDbCurve* {
    return new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
  };
  // The U drawn with its left leg downwards: the chain meets it by its end.
  jig.m_listCandidate.AddTail(line(0, 5, 0, 0));
  jig.m_listCandidate.AddTail(line(0, 5, 5, 5));
  jig.m_listCandidate.AddTail(line(5, 5, 5, 0));
  jig.m_listCandidate.AddTail(line(10, 0, 20, 0));
  ASSERT_EQ(CCmdEditPath_Graft::kOpenChain, jig.PickGraftChain(AcGePoint3d(2.5, 5, 0)));
  const auto pts = ChainPoints(jig.m_listChain, jig.m_listChainDir);
  const AcGePoint3d expected[] = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0}};
  ASSERT_EQ(std::size(expected), pts.size());
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_LT(pts[i].distanceTo(expected[i]), 1e-12) << i;
  EXPECT_EQ(1, jig.m_listCandidate.GetCount());
  DeleteList(jig.m_listChain);
  DeleteList(jig.m_listChainDir);

  CCmdEditPath_Graft square;
  square.m_listCandidate.AddTail(line(0, 0, 4, 0));
  square.m_listCandidate.AddTail(line(4, 0, 4, 4));
  square.m_listCandidate.AddTail(line(4, 4, 0, 4));
  square.m_listCandidate.AddTail(line(0, 4, 0, 0));
  EXPECT_EQ(CCmdEditPath_Graft::kClosedChain, square.PickGraftChain(AcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(square.m_listChain.IsEmpty());
  EXPECT_TRUE(square.m_listCandidate.IsEmpty());
  EXPECT_EQ(CCmdEditPath_Graft::kNoChain, square.PickGraftChain(AcGePoint3d(4, 2, 0)));
}

// Placing: the chain starts at the foot point on pass 0 and runs the first way, turned round by
// one Enter and back by a second; after Enter the tracks run out along it and back.
TEST_F(GraftPoint, PlaceReverseAndMerge) {
  const struct {
    int enters;
    AcGePoint3d farEnd;
  } cases[] = {{0, {15, -0.3, 0}}, {1, {5, -0.3, 0}}, {2, {15, -0.3, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.enters);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
    AddU(40, 0);
    std::vector<const char*> lines = {"42.5,5"};
    for (int i = 0; i < c.enters; ++i) lines.push_back("");
    lines.push_back("10,-0.3");
    lines.push_back("");
    for (const char* l : lines) driver->Push(l);
    AcceptDialog(*driver);
    CCmdEditPath_Graft().RunCommand();
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(1, p->m_nGraftCount);
    ASSERT_EQ(1, p->m_listGraft.GetCount());
    const CNode_Graft* node = p->m_listGraft.GetHead();
    EXPECT_LT(node->m_ptNode.distanceTo(AcGePoint3d(10, -0.3, 0)), 1e-9);
    EXPECT_NEAR(10, node->m_ptRef.x, 1e-9);
    EXPECT_NEAR(0, node->m_ptRef.y, 1e-9);
    EXPECT_EQ(0, node->m_nPass);
    EXPECT_EQ(10000, node->m_nEntId);
    EXPECT_NEAR(0.5, node->m_doParam, 1e-9);
    EXPECT_EQ(1, node->m_bInTrack);
    EXPECT_EQ(0, node->m_bOnTaiJie);
    const auto pts = ChainPoints(p->m_listGraftCurve[0], p->m_listGraftDir[0]);
    ASSERT_EQ(4u, pts.size());
    EXPECT_LT(pts.front().distanceTo(node->m_ptNode), 1e-9);
    EXPECT_LT(pts.back().distanceTo(c.farEnd), 1e-9);
    // Each leg keeps its length of 5.
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_NEAR(5.0, pts[i].distanceTo(pts[i - 1]), 1e-9);
    // Merged: the tracks reach the chain's far end and its corners.
    EXPECT_EQ(1, node->m_bDone);
    for (const AcGePoint3d& q : pts) EXPECT_TRUE(TrackVertexAt(*p, q)) << q.x << "," << q.y;
    p->close();
  }
}

// The node on the tab pass, seen as the handler left it (the tracks are not regenerated).
TEST_F(GraftPoint, TabPassNodeFields) {
  struct NoRegeneration : CCmdEditPath_Graft {
    void RegeneratePath(CAcDbPath*) override {}
  };
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) {
    p.m_GY_bTaiJieOneTime = 1;
    p.m_GY_doTaiJie = 1.0;
    p.m_GY_doOffsetOfTaiJie = 0.5;
  });
  AddU(40, 0);
  Script({"42.5,5", "10,-0.6", ""});
  AcceptDialog(*driver);
  NoRegeneration().RunCommand();
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->m_listGraft.IsEmpty());
  const CNode_Graft* node = p->m_listGraft.GetHead();
  EXPECT_EQ(0, node->m_nPass);
  EXPECT_EQ(1, node->m_bOnTaiJie);
  EXPECT_LT(node->m_ptNode.distanceTo(AcGePoint3d(10, -0.6, 0)), 1e-9);
  p->close();
}

// Three grafts; the second deleted: the others keep their order in slots 0 and 1. Esc after an
// add gives the path back as it was.
TEST_F(GraftPoint, DeleteSecondOfThreeAndEsc) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  AddU(40, 0);
  AddU(50, 0);
  AddU(60, 0);
  for (int i = 0; i < 3; ++i) AcceptDialog(*driver);
  Script({"42.5,5", "4,-0.3", "52.5,5", "10,-0.3", "62.5,5", "16,-0.3", "D", "10,-0.3", ""});
  CCmdEditPath_Graft().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除此处拼接!"));
  CAcDbPath* p = Open(id, AcDb::kForWrite);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(2, p->m_nGraftCount);
  ASSERT_EQ(2, p->m_listGraft.GetCount());
  const double xs[] = {4, 16};
  for (int k = 0; k < 2; ++k) {
    const CNode_Graft* node = p->m_listGraft.GetAt(p->m_listGraft.FindIndex(k));
    EXPECT_NEAR(xs[k], node->m_ptNode.x, 1e-9) << k;
    const auto pts = ChainPoints(p->m_listGraftCurve[k], p->m_listGraftDir[k]);
    ASSERT_EQ(4u, pts.size());
    EXPECT_LT(pts.front().distanceTo(node->m_ptNode), 1e-9) << k;
  }
  EXPECT_TRUE(p->m_listGraftCurve[2].IsEmpty());
  const auto before = Tracks(*p);
  p->close();

  // A fourth graft and Esc: nodes, chains and tracks as before.
  AcceptDialog(*driver);
  AddU(70, 0);
  Script({"72.5,5", "10,-0.3", "<esc>"});
  CCmdEditPath_Graft().RunCommand();
  p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(2, p->m_nGraftCount);
  EXPECT_EQ(2, p->m_listGraft.GetCount());
  EXPECT_TRUE(p->m_listGraftCurve[2].IsEmpty());
  ExpectSameTracks(before, Tracks(*p));
  p->close();
}

// A merged graft deleted: the excursion leaves the track; delete all empties the path's grafts.
TEST_F(GraftPoint, DeleteMergedAndAll) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  const auto plain = Tracks(*p);
  p->close();
  AddU(40, 0);
  AddU(50, 0);
  for (int i = 0; i < 2; ++i) AcceptDialog(*driver);
  Script({"42.5,5", "4,-0.3", "52.5,5", "10,-0.3", ""});
  CCmdEditPath_Graft().RunCommand();
  Script({"D", "4,-0.3", ""});
  CCmdEditPath_Graft().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除此处拼接图形!"));
  p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(1, p->m_nGraftCount);
  EXPECT_FALSE(TrackVertexAt(*p, AcGePoint3d(4, 4.7, 0)));
  EXPECT_TRUE(TrackVertexAt(*p, AcGePoint3d(10, 4.7, 0)));
  p->close();
  Script({"E", "10,-0.3", ""});
  CCmdEditPath_Graft().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除当前轨迹的所有拼接轨迹点!"));
  p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(0, p->m_nGraftCount);
  EXPECT_TRUE(p->m_listGraft.IsEmpty());
  ExpectSameTracks(plain, Tracks(*p));
  p->close();
}

// Limits: an eleventh graft on a path is refused, as is a twenty-first path in one command.
TEST_F(GraftPoint, SlotLimits) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20), [](CAcDbPath& p) {
    for (int k = 0; k < CAcDbPath::kGraftSlots; ++k) {
      auto* node = new CNode_Graft();
      node->m_ptNode = AcGePoint3d(1 + k, -0.3, 0);
      p.m_listGraft.AddTail(node);
      p.m_listGraftCurve[k].AddTail(new AcDbLine(AcGePoint3d(1 + k, -0.3, 0), AcGePoint3d(1 + k, -1, 0)));
      p.m_listGraftDir[k].AddTail(new bool(true));
    }
    p.m_nGraftCount = CAcDbPath::kGraftSlots;
  });
  AddU(40, 0);
  Script({"42.5,5", "15.5,-0.3", "<esc>"});
  CCmdEditPath_Graft().RunCommand();
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n无效拼接点, 请重新选择!"));
  CAcDbPath* p = Open(id);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CAcDbPath::kGraftSlots, p->m_nGraftCount);
  EXPECT_EQ(CAcDbPath::kGraftSlots, p->m_listGraft.GetCount());
  p->close();

  TearDown();
  SetUp();
  std::vector<const char*> picks = {"E"};
  std::vector<std::string> texts;
  texts.reserve(21);
  for (int i = 0; i < 21; ++i) {
    AddPath(SquareSetup(30.0 * i, 0, 20));
    texts.push_back(std::to_string(30.0 * i + 10) + ",-0.3");
  }
  for (const std::string& t : texts) picks.push_back(t.c_str());
  picks.push_back("");
  for (const char* l : picks) driver->Push(l);
  CCmdEditPath_Graft jig;
  jig.RunCommand();
  EXPECT_EQ(20, jig.m_nPathCount);
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n同时操作的轨迹数量已经达到了数量上限!"));
}

class DlgGraftPoint : public EditJigFixture {};

TEST_F(DlgGraftPoint, ModeCutAndSettings) {
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    const auto controls = d.Controls();
    EXPECT_EQ("轨迹拼接", d.Caption());
    EXPECT_EQ("checked", FindControl(controls, 157)->value);
    EXPECT_EQ("unchecked", FindControl(controls, 161)->value);
    EXPECT_FALSE(FindControl(controls, 143)->enabled);
    EXPECT_FALSE(FindControl(controls, 203)->visible);
    EXPECT_EQ((std::vector<std::string>{"第 1 刀加工参数", "第 2 刀加工参数", "第 3 刀加工参数"}),
              FindControl(controls, 143)->items);
    ASSERT_TRUE(d.Click(161, nullptr));
    EXPECT_TRUE(FindControl(d.Controls(), 143)->enabled);
    EXPECT_EQ("unchecked", FindControl(d.Controls(), 157)->value);
    ASSERT_TRUE(d.Select(143, 2, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  CDlgCmdEditGraftPoint dlg;
  dlg.m_nCutCount = 3;
  dlg.m_nCutSel = 0;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bTrackOrigin);
  EXPECT_EQ(2, dlg.m_nCutSel);
  EXPECT_EQ("0", IniValue("m_bTrackOrigin"));

  // The next dialog opens on a track of its own; Cancel writes nothing.
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    EXPECT_EQ("checked", FindControl(d.Controls(), 161)->value);
    EXPECT_TRUE(FindControl(d.Controls(), 143)->enabled);
    EXPECT_EQ((std::vector<std::string>{"第 1 刀加工参数"}), FindControl(d.Controls(), 143)->items);
    ASSERT_TRUE(d.Click(157, nullptr));
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  CDlgCmdEditGraftPoint again;
  EXPECT_EQ(IDCANCEL, again.DoModal());
  EXPECT_EQ("0", IniValue("m_bTrackOrigin"));
}

// Cursor motion while the chain is being placed moves the preview's base point and leaves the
// command waiting for its point.
TEST_F(GraftPoint, PreviewFollowsTheCursor) {
  AddPath(SquareSetup(0, 0, 20));
  AddU(40, 0);
  driver->SetViewEvents(true);
  Script({"42.5,5", "%move 33,7", "%move 31,8", "<esc>"});
  CCmdEditPath_Graft jig;
  jig.RunCommand();
  ASSERT_NE(jig.m_pDrag, nullptr);
  EXPECT_LT(jig.m_pDrag->m_ptBase.distanceTo(AcGePoint3d(31, 8, 0)), 1e-12);
  EXPECT_EQ(1u, Count(Output(), "\n请选择轨迹上的插入点: <反向(Enter)>"));
}

// The corner-clearing command: refusals, automatic sides by pass, the slot limit by point and by
// box, deleting by distance, deleting a clearing built into a track, delete all with Esc, and
// the regenerated tracks leaving every corner and coming back to it.
#include <cmath>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditClearAngle.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"
#include "plugin/trackgen/PathHelper3.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

typedef std::vector<std::vector<AcGePoint2d>> TrackPoints;

TrackPoints TracksOf(const CAcDbPath& p) { return PickJigFixture::Tracks(p); }

// The corner candidates of each pass of a path (turns of at least 90 degrees), as the command sees them.
std::vector<std::vector<AcGePoint3d>> Candidates(const AcDbObjectId& id) {
  std::vector<std::vector<AcGePoint3d>> out;
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return out;
  CAcDbPath* p = static_cast<CAcDbPath*>(obj);
  const double limit = p->m_doClearAngleLimit;
  p->m_doClearAngleLimit = M_PI / 2;
  CAcDbPathHelper3::Calc_ClearAnglePoints(p);
  for (int i = 0; i <= p->m_GY_nTimes; ++i) {
    std::vector<AcGePoint3d> v;
    for (POSITION pos = p->m_listPassCornerPoint[i].GetHeadPosition(); pos;) v.push_back(*p->m_listPassCornerPoint[i].GetNext(pos));
    out.push_back(v);
  }
  CAcDbPathHelper3::Free_ClearAnglePoints(p);
  p->m_doClearAngleLimit = limit;
  p->close();
  return out;
}

// The candidate of a pass nearest the point.
AcGePoint3d NearestCandidate(const std::vector<AcGePoint3d>& list, double x, double y) {
  AcGePoint3d best(1e9, 1e9, 0);
  for (const AcGePoint3d& p : list)
    if (p.distanceTo(AcGePoint3d(x, y, 0)) < best.distanceTo(AcGePoint3d(x, y, 0))) best = p;
  return best;
}

// The clearing command with the nodes of the current path kept after every handler.
struct Kept : CCmdEditPath_ClearAngleEx {
  std::vector<CNode_ClearAngle> nodes;
  int count = 0;
  using CCmdEditPath_ClearAngleEx::HandlePoint;
  bool HandlePoint() override {
    const bool r = CCmdEditPath_ClearAngleEx::HandlePoint();
    if (m_pCurPath != nullptr) {
      nodes.clear();
      for (POSITION pos = m_pCurPath->m_listClearAngle.GetHeadPosition(); pos;)
        nodes.push_back(*m_pCurPath->m_listClearAngle.GetNext(pos));
      count = m_pCurPath->m_nClearAngleCount;
    }
    return r;
  }
};

// A dialog answer: the shape, its sizes, the side computed, OK.
std::function<void(kes::ui::DialogAccess&)> Answer(int type = 1, const char* l1 = "5", const char* l2 = "5") {
  return [=](kes::ui::DialogAccess& d) {
    ASSERT_EQ(340u, d.TemplateId());
    const int boxes[] = {163, 164, 165, 166, 151, 159, 160};
    ASSERT_TRUE(d.Click(boxes[type - 1], nullptr));
    // Only the sizes the shape shows can be typed.
    for (const auto& c : d.Controls()) {
      if (c.id == 176 && c.visible) d.SetText(176, l1, nullptr);
      if (c.id == 177 && c.visible) d.SetText(177, l2, nullptr);
    }
    ASSERT_TRUE(d.Click(178, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  };
}

// Fills the path's clearing slots with `used` deleted clearings far from the drawing.
void FillSlots(CAcDbPath& p, int used) {
  for (int i = 0; i < used; ++i) {
    CNode_ClearAngle* n = new CNode_ClearAngle();
    n->m_ptNode.set(-1000 - i, -1000, 0);
    n->m_bDelete = 1;
    p.m_listClearAngle.AddTail(n);
  }
  p.m_nClearAngleCount = used;
}
}  // namespace

class ClearAngle : public EditJigFixture {};

// Refusals: a vertex where the pass turns by less than 90 degrees, a point on no vertex, a corner
// cleared twice.
TEST_F(ClearAngle, Refusals) {
  tgtest::PathSetup s = SquareSetup(0, 0, 20);
  s.contour = {{0, 0, 0}, {30, 0, 0}, {20, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  const AcDbObjectId id = AddPath(s);
  CAcDbPath* p = Open(id);
  // The track vertex of the 45-degree corner near (20, 10), and the square corner near (0, 10).
  AcGePoint2d shallow(1e9, 1e9), square(1e9, 1e9);
  for (const auto& track : TracksOf(*p)) {
    for (const AcGePoint2d& v : track) {
      if (v.distanceTo(AcGePoint2d(20, 10)) < shallow.distanceTo(AcGePoint2d(20, 10))) shallow = v;
      if (v.distanceTo(AcGePoint2d(0, 10)) < square.distanceTo(AcGePoint2d(0, 10))) square = v;
    }
  }
  p->close();
  Script({Pt(shallow.x, shallow.y).c_str(), "5,-0.3", Pt(square.x, square.y).c_str()});
  driver->OnDialog(Answer());
  Script({Pt(square.x, square.y).c_str(), "<esc>"});
  {
    Kept cmd;
    cmd.RunCommand();
    EXPECT_EQ(1u, cmd.nodes.size());
  }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n此点角度小于设定值，无需清角!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n无效清角点, 请重新选择!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n所选点已经设置过清角!"));
  p = Open(id);
  EXPECT_EQ(0, static_cast<int>(p->m_listClearAngle.GetCount())) << "Esc restores";
  p->close();
}

// Automatic sides on a clockwise outer contour: -1 on pass 0, +1 on passes 1, 3 and 5 (their
// extension flag cleared); the pass list of the dialog holds every pass. After Enter every
// clearing leaves its corner and comes back to it on the tracks.
TEST_F(ClearAngle, AutomaticSidesAndTracksAfterEnter) {
  tgtest::PathSetup s = SquareSetup(0, 0, 20, 5);
  s.contour = {{0, 0, 0}, {0, 20, 0}, {20, 20, 0}, {20, 0, 0}, {0, 0, 0}};
  s.offsetType = 1;
  const AcDbObjectId id = AddPath(s);
  const auto candidates = Candidates(id);
  ASSERT_EQ(6u, candidates.size());
  const int passes[] = {0, 1, 3, 5};
  std::vector<AcGePoint3d> corners;
  size_t listed = 0;
  for (int pass : passes) {
    corners.push_back(NearestCandidate(candidates[pass], 0, 20));
    Script({Pt(corners.back().x, corners.back().y).c_str()});
    driver->OnDialog([&listed](kes::ui::DialogAccess& d) {
      for (const auto& c : d.Controls())
        if (c.id == 143) listed = c.items.size();
      Answer(1, "2")(d);
    });
  }
  Script({""});
  std::vector<CNode_ClearAngle> nodes;
  {
    Kept cmd;
    cmd.RunCommand();
    nodes = cmd.nodes;
  }
  EXPECT_EQ(6u, listed);
  ASSERT_EQ(4u, nodes.size()) << Output();
  const int sides[] = {-1, 1, 1, 1};
  const int extend[] = {1, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(passes[i], nodes[i].m_nPass);
    EXPECT_EQ(sides[i], nodes[i].m_nSide) << "pass " << passes[i];
    EXPECT_EQ(extend[i], nodes[i].m_bExtendSide) << "pass " << passes[i];
    EXPECT_LT(AcGePoint2d(nodes[i].m_ptRef.x, nodes[i].m_ptRef.y).distanceTo(AcGePoint2d(0, 20)), 1e-9);
  }
  // Each bisector: the corner, a vertex 2 mm away, the corner again, in one track.
  CAcDbPath* p = Open(id);
  const TrackPoints tracks = TracksOf(*p);
  EXPECT_EQ(4, p->m_nClearAngleCount);
  p->close();
  for (const AcGePoint3d& c : corners) {
    const AcGePoint2d corner(c.x, c.y);
    bool found = false;
    for (const auto& t : tracks)
      for (size_t k = 0; k + 2 < t.size() && !found; ++k)
        found = t[k].distanceTo(corner) < 1e-6 && std::fabs(t[k + 1].distanceTo(corner) - 2.0) < 1e-6 &&
                t[k + 2].distanceTo(corner) < 1e-6;
    EXPECT_TRUE(found) << c.x << "," << c.y;
  }
  EXPECT_EQ(1, LogCounter("清角点:"));
  EXPECT_EQ(1, LogCounter("成功次数:"));
}

// The slot limit: above 500 slots nothing is added; a box from 498 adds 2 of its 5 candidates and
// drops the last 3; an empty box is refused.
TEST_F(ClearAngle, SlotLimitByPointAndBox) {
  for (int used : {501, 498}) {
    SCOPED_TRACE(used);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 4), [used](CAcDbPath& p) { FillSlots(p, used); });
    const auto candidates = Candidates(id);
    const AcGePoint3d c = NearestCandidate(candidates[0], 0, 20);
    if (used == 501) {
      Script({Pt(c.x, c.y).c_str(), "C", "-2,18", "2,22", "<esc>"});
    } else {
      Script({"C", "50,50", "60,60", "-2,18", "2,22"});
      driver->OnDialog(Answer());
      Script({"<esc>"});
    }
    Kept cmd;
    cmd.RunCommand();
    if (used == 501) {
      EXPECT_TRUE(Prompted(driver->Prompts(), "\n本轨迹的清角点数量已经超过限制，无法增加清角轨迹!"));
      EXPECT_EQ(501, cmd.count);
    } else {
      EXPECT_NE(Output().find("\n无效框选!"), std::string::npos);
      EXPECT_TRUE(Prompted(driver->Prompts(), "\n本轨迹的清角点数量已经超过限制，已经去掉超过数量上限的部分清角点!"));
      EXPECT_EQ(500, cmd.count);
      ASSERT_EQ(500u, cmd.nodes.size());
      // The two kept are the box's first candidates: passes 0 and 1 at the top-left corner.
      for (int k = 0; k < 2; ++k) {
        const CNode_ClearAngle& n = cmd.nodes[498 + k];
        EXPECT_EQ(k, n.m_nPass);
        EXPECT_LT(n.m_ptNode.distanceTo(NearestCandidate(candidates[k], 0, 20)), 1e-9);
      }
    }
  }
}

// Deleting by point: 0.0004 from the corner hits, 0.0008 does not; a second delete finds no live
// clearing.
TEST_F(ClearAngle, DeleteByDistance) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  const AcGePoint3d c = NearestCandidate(Candidates(id)[0], 0, 20);
  Script({Pt(c.x, c.y).c_str()});
  driver->OnDialog(Answer());
  // Along the track's edge, away from the clearing's lines.
  Script({"D", Pt(c.x + 0.0008, c.y).c_str()});
  Script({Pt(c.x + 0.0004, c.y).c_str(), Pt(c.x + 0.0004, c.y).c_str(), "<esc>"});
  std::vector<std::string> seen;
  struct Watch : Kept {
    std::vector<std::string>* seen;
    bool HandlePoint() override {
      const bool r = Kept::HandlePoint();
      seen->push_back(dispPrompt());
      return r;
    }
  } cmd;
  cmd.seen = &seen;
  cmd.RunCommand();
  ASSERT_EQ(4u, seen.size()) << Output();
  EXPECT_EQ("\n无效点, 请重新选择!", seen[1]);
  EXPECT_EQ("\n成功删除此处清角!", seen[2]);
  EXPECT_EQ("\n无效点, 请重新选择!", seen[3]);
  ASSERT_EQ(1u, cmd.nodes.size());
  EXPECT_EQ(1, cmd.nodes[0].m_bDelete);
}

// A V built into the track: deleting it takes the two vertices after its start away and puts the
// corner vertex back, so the track is the one before the clearing. Delete all, then Esc, gives
// back clearings, sub-paths, tracks and count.
TEST_F(ClearAngle, DeleteBuiltInAndDeleteAllEsc) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  const AcGePoint3d c = NearestCandidate(Candidates(id)[0], 0, 20);
  CAcDbPath* p = Open(id);
  const TrackPoints plain = TracksOf(*p);
  p->close();
  Script({Pt(c.x, c.y).c_str()});
  driver->OnDialog(Answer(4, "2", "1"));
  Script({""});
  CCmdEditPath_ClearAngleEx().RunCommand();
  p = Open(id);
  const TrackPoints withV = TracksOf(*p);
  ASSERT_EQ(1, p->m_nClearAngleCount);
  EXPECT_EQ(1, p->m_listClearAngle.GetHead()->m_bDone);
  const int curves = static_cast<int>(p->m_listClearAngleCurve[0].GetCount());
  p->close();
  size_t before = 0, after = 0;
  for (const auto& t : withV) before += t.size();
  for (const auto& t : plain) after += t.size();
  ASSERT_EQ(after + 2, before) << "the V has two more vertices than the corner";

  // Delete it, Esc after a delete all: the V is back.
  Script({"E", "10,-0.3", "<esc>"});
  CCmdEditPath_ClearAngleEx().RunCommand();
  p = Open(id);
  EditJigFixture::ExpectSameTracks(withV, TracksOf(*p));
  EXPECT_EQ(1, p->m_nClearAngleCount);
  EXPECT_EQ(1, static_cast<int>(p->m_listClearAngle.GetCount()));
  EXPECT_EQ(curves, static_cast<int>(p->m_listClearAngleCurve[0].GetCount()));
  p->close();

  struct Tracks : CCmdEditPath_ClearAngleEx {
    TrackPoints seen;
    using CCmdEditPath_ClearAngleEx::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_ClearAngleEx::HandlePoint();
      seen = TracksOf(*m_pCurPath);
      return r;
    }
  };
  Script({"D", Pt(c.x, c.y).c_str(), "<esc>"});
  TrackPoints deleted;
  {
    Tracks cmd;
    cmd.RunCommand();
    deleted = cmd.seen;
  }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除此处清角!"));
  EditJigFixture::ExpectSameTracks(plain, deleted);
}

// Ending by the command's own refusals: a cancelled dialog or Esc at the box's second corner end
// the command, give every touched path back what it had and count nothing.
TEST_F(ClearAngle, CancelledDialogOrBoxEndsAndRestores) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    TearDown();
    SetUp();
    const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
    const AcGePoint3d c = NearestCandidate(Candidates(id)[0], 0, 20);
    const AcGePoint3d other = NearestCandidate(Candidates(id)[0], 20, 20);
    // A first clearing stands, then the second addition is cancelled.
    Script({Pt(c.x, c.y).c_str()});
    driver->OnDialog(Answer());
    if (way == 0) {
      Script({Pt(other.x, other.y).c_str()});
      driver->OnDialog([](kes::ui::DialogAccess& d) { ASSERT_TRUE(d.Click(IDCANCEL, nullptr)); });
    } else {
      Script({"C", "15,15", "<esc>"});
    }
    size_t during = 0;
    {
      Kept cmd;
      cmd.RunCommand();
      during = cmd.nodes.size();
    }
    EXPECT_EQ(1u, during);
    CAcDbPath* p = Open(id);
    EXPECT_EQ(0, p->m_nClearAngleCount);
    EXPECT_EQ(0, static_cast<int>(p->m_listClearAngle.GetCount()));
    EXPECT_TRUE(p->m_listClearAngleCurve[0].IsEmpty());
    p->close();
    EXPECT_EQ(0, LogCounter("清角点:"));
  }
}

// A clearing cut as a track of its own takes the pass record chosen in the dialog; a corner whose
// clearing was deleted can be cleared again.
TEST_F(ClearAngle, OwnTrackTakesTheChosenPassRecord) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 2));
  const AcGePoint3d c = NearestCandidate(Candidates(id)[0], 0, 20);
  Script({Pt(c.x, c.y).c_str()});
  driver->OnDialog(Answer());
  Script({"D", Pt(c.x, c.y).c_str(), "A", Pt(c.x, c.y).c_str()});
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_TRUE(d.Click(161, nullptr));
    ASSERT_TRUE(d.Select(143, 2, nullptr));
    ASSERT_TRUE(d.Click(178, nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  Script({""});
  CCmdEditPath_ClearAngleEx().RunCommand();
  EXPECT_FALSE(Prompted(driver->Prompts(), "\n所选点已经设置过清角!"));
  CAcDbPath* p = Open(id);
  ASSERT_EQ(1, p->m_nClearAngleCount);
  EXPECT_EQ(2, p->m_listClearAngle.GetHead()->m_nParamIndex);
  int own = 0;
  for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos;) {
    CAcDbTrack* t = p->m_listTrack.GetNext(pos);
    if (!t->m_bClearAngleTrack) continue;
    ++own;
    EXPECT_DOUBLE_EQ(double{p->TrackParam(2).m_doOffset}, double{t->m_oParam.m_doOffset});
    // Out of the corner and back to it.
    AcGePoint2d first, last;
    t->m_oPolyline.getPointAt(0, first);
    t->m_oPolyline.getPointAt(t->m_oPolyline.numVerts() - 1, last);
    EXPECT_LT(first.distanceTo(AcGePoint2d(c.x, c.y)), 1e-6);
    EXPECT_LT(last.distanceTo(AcGePoint2d(c.x, c.y)), 1e-6);
  }
  EXPECT_EQ(1, own);
  p->close();
}

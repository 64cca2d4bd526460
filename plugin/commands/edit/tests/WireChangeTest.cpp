// The wire-change command: the side picked between the two perpendiculars, the geometry of the
// built tracks (lead of L on that side, the hole cut to Rc, back to the point), the dialog's
// values and pass record, its range checks, the limit of ten, deleting (the middle of three, an
// applied one with its tracks and pause), delete all, and Esc giving back nodes, tracks and
// pauses.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdEditWireChange.h"
#include "plugin/commands/edit/DlgCmdEditWireChangePathEx.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
bool Prompted(const std::vector<std::string>& prompts, const char* text) {
  for (const std::string& p : prompts)
    if (p == text) return true;
  return false;
}

std::vector<CNode_WireChange> Nodes(const CAcDbPath& p) {
  std::vector<CNode_WireChange> v;
  for (POSITION pos = p.m_listWireChange.GetHeadPosition(); pos;) v.push_back(*p.m_listWireChange.GetNext(pos));
  return v;
}

std::string IniValue(const char* key) {
  char text[64] = {};
  GetPrivateProfileString("WireChangePath", key, "", text, sizeof text, GetVoskArxIniPath());
  return text;
}

std::string ControlValue(kes::ui::DialogAccess& d, int id) {
  for (const auto& c : d.Controls())
    if (c.id == id) return c.value;
  return std::string();
}

// A dialog answer: L, Rc, gap and the pass entry, OK.
std::function<void(kes::ui::DialogAccess&)> Params(const char* l, const char* rc, const char* gap, int pass = 0) {
  return [=](kes::ui::DialogAccess& d) {
    ASSERT_EQ(342u, d.TemplateId());
    ASSERT_TRUE(d.SetText(IDC_WC_LENGTH, l, nullptr));
    ASSERT_TRUE(d.SetText(IDC_WC_RADIUS, rc, nullptr));
    ASSERT_TRUE(d.SetText(IDC_WC_GAP, gap, nullptr));
    if (pass > 0) {
      ASSERT_TRUE(d.Select(IDC_WC_PASS, pass, nullptr));
    }
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  };
}

// The command with the dialog and the side pick answered in code.
struct Fixed : CCmdEditPath_WireChange {
  int side = -1;
  bool AskWireChangeParam(CAcDbPath*, Params& p) override {
    p.length = 3.0;
    p.radius = 0.5;
    p.gap = 0.1;
    p.cut = 0;
    return true;
  }
  bool PickWireChangeSide(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, int& s) override {
    s = side;
    return true;
  }
};

// The start of the first curve of a slot's way in.
AcGePoint3d SlotStart(const CAcDbPath& p, int slot) {
  AcGePoint3d s(1e9, 1e9, 0);
  if (!p.m_listWireChangeCurveA[slot].IsEmpty()) p.m_listWireChangeCurveA[slot].GetHead()->getStartPoint(s);
  return s;
}

int WireChangeTracks(const CAcDbPath& p) {
  int n = 0;
  for (POSITION pos = p.m_listTrack.GetHeadPosition(); pos;) n += p.m_listTrack.GetNext(pos)->m_bWireChangeTrack != 0;
  return n;
}

int WireChangePauses(const CAcDbPath& p) {
  int n = 0;
  for (POSITION pos = p.m_listPause.GetHeadPosition(); pos;) n += p.m_listPause.GetNext(pos)->m_bForWireChange != 0;
  return n;
}
}  // namespace

class WireChange : public EditJigFixture {};

// On the bottom edge (travel +x) the left perpendicular gives side -1, the right +1; at a sharp
// corner of an inside pass the lead runs along the bisector. After Enter the way in runs from the
// point L along that direction to the hole centre, cuts out to Rc and ends at the centre; the way
// back returns to the point; a pause waits at the hole.
TEST_F(WireChange, SideAndGeometry) {
  const double r = std::sqrt(0.5);
  const struct {
    int offsetType;
    const char* pick;
    const char* cursor;
    int side;
    AcGePoint2d P;
    AcGeVector2d dir;  // from the point to the hole centre
  } cases[] = {
      {2, "10,-0.3", "10,5", -1, {10, -0.3}, {0, 1}},
      {2, "10,-0.3", "10,-5", 1, {10, -0.3}, {0, -1}},
      // The pass 0.3 inside the square turns left at (19.7, 0.3).
      {1, "19.7,0.3", "10,10", -1, {19.7, 0.3}, {-r, r}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cursor);
    TearDown();
    SetUp();
    tgtest::PathSetup s = SquareSetup(0, 0, 20);
    s.offsetType = c.offsetType;
    const AcDbObjectId id = AddPath(s);
    Script({c.pick});
    driver->OnDialog(Params("4", "1", "0.1"));
    Script({c.cursor, ""});
    CCmdEditPath_WireChange().RunCommand();
    EXPECT_NE(std::string::npos, Output().find("\n请选择换丝点的方向："));
    CAcDbPath* p = Open(id);
    ASSERT_NE(p, nullptr);
    const auto nodes = Nodes(*p);
    ASSERT_EQ(1u, nodes.size()) << Output();
    EXPECT_EQ(c.side, nodes[0].m_nSide);
    EXPECT_EQ(1, nodes[0].m_bDone);
    EXPECT_EQ(0, nodes[0].m_nPass);
    EXPECT_NEAR(4.0, nodes[0].m_doLegLength, 1e-12);
    const AcGePoint2d P = c.P;
    const AcGePoint2d Q = P + c.dir * 4.0;
    const auto tracks = Tracks(*p);
    std::vector<std::vector<AcGePoint2d>> wc;
    int i = 0;
    for (POSITION pos = p->m_listTrack.GetHeadPosition(); pos; ++i)
      if (p->m_listTrack.GetNext(pos)->m_bWireChangeTrack) wc.push_back(tracks[i]);
    ASSERT_EQ(2u, wc.size());
    const auto& in = wc[0];
    const auto& back = wc[1];
    ASSERT_GE(in.size(), 3u);
    EXPECT_LT(in.front().distanceTo(P), 1e-9);
    EXPECT_LT(in[1].distanceTo(Q), 1e-9);
    EXPECT_LT(in.back().distanceTo(Q), 1e-9);
    double reach = 0;
    for (size_t k = 1; k < in.size(); ++k) reach = std::max(reach, in[k].distanceTo(Q));
    EXPECT_NEAR(1.0, reach, 1e-9) << "cut out to Rc";
    EXPECT_LT(back.front().distanceTo(Q), 1e-9);
    EXPECT_LT(back.back().distanceTo(P), 1e-9);
    bool pauseAtHole = false;
    for (POSITION pos = p->m_listPause.GetHeadPosition(); pos;) {
      const CNode_Pause* n = p->m_listPause.GetNext(pos);
      pauseAtHole = pauseAtHole || (n->m_bForWireChange && AcGePoint2d(n->m_ptNode.x, n->m_ptNode.y).distanceTo(Q) < 1e-9);
    }
    EXPECT_TRUE(pauseAtHole);
    p->close();
    EXPECT_EQ(1, LogCounter("换丝点:"));
  }
}

// The dialog opens with the values last confirmed and the first pass; the third pass's record is
// copied into the node. Out-of-range values keep it open with the settings unwritten.
TEST_F(WireChange, DialogValuesPassAndRange) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20, 2), [](CAcDbPath& p) {
    std::strcpy(p.m_GY_oTrackParam2.m_szName, "third");
    p.m_GY_oTrackParam2.m_dwPulseWidth = 77;
  });
  std::vector<std::string> shown;
  Script({"10,-0.45"});
  driver->OnDialog(Params("6", "1.5", "0.08", 2));
  Script({"10,5", "12,-0.45"});
  driver->OnDialog([&shown](kes::ui::DialogAccess& d) {
    for (int id : {IDC_WC_LENGTH, IDC_WC_RADIUS, IDC_WC_GAP}) shown.push_back(ControlValue(d, id));
    for (const auto& c : d.Controls())
      if (c.id == IDC_WC_PASS) {
        EXPECT_EQ((std::vector<std::string>{"第 1 刀加工参数", "第 2 刀加工参数", "第 3 刀加工参数"}), c.items);
        EXPECT_EQ("第 1 刀加工参数", c.value);
      }
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  struct Kept : CCmdEditPath_WireChange {
    std::vector<CNode_WireChange> nodes;
    using CCmdEditPath_WireChange::HandlePoint;
    bool HandlePoint() override {
      const bool r = CCmdEditPath_WireChange::HandlePoint();
      if (m_pCurPath) nodes = Nodes(*m_pCurPath);
      return r;
    }
  };
  std::vector<CNode_WireChange> nodes;
  {
    Kept cmd;
    cmd.RunCommand();
    nodes = cmd.nodes;
  }
  ASSERT_EQ(3u, shown.size());
  EXPECT_DOUBLE_EQ(6.0, std::atof(shown[0].c_str()));
  EXPECT_DOUBLE_EQ(1.5, std::atof(shown[1].c_str()));
  EXPECT_DOUBLE_EQ(0.08, std::atof(shown[2].c_str()));
  ASSERT_EQ(1u, nodes.size());
  EXPECT_EQ(77u, DWORD{nodes[0].m_oTrackParam.m_dwPulseWidth});
  EXPECT_STREQ("third", nodes[0].m_oTrackParam.m_szName);
  // Cancel ended the command: the path is as before.
  CAcDbPath* p = Open(id);
  EXPECT_EQ(0u, Nodes(*p).size());
  p->close();

  const struct {
    int id;
    const char* text;
  } refused[] = {{IDC_WC_LENGTH, "501"}, {IDC_WC_RADIUS, "11"}, {IDC_WC_GAP, "-0.01"}, {IDC_WC_GAP, "0.2"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    bool open = false;
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      ASSERT_TRUE(d.SetText(IDC_WC_LENGTH, "7", nullptr));
      ASSERT_TRUE(d.SetText(c.id, c.text, nullptr));
      d.Click(IDOK, nullptr);
      open = d.IsOpen();
      d.Click(IDCANCEL, nullptr);
    });
    CDlgCmdEditWireChangePathEx dlg;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(open);
    EXPECT_DOUBLE_EQ(6.0, std::atof(IniValue("m_doLength").c_str()));
  }
}

// Ten wire changes on a path, the eleventh refused; after deleting one a new one is accepted.
// Deleting the middle of three keeps the others' sub-paths, now in slots 0 and 1.
TEST_F(WireChange, LimitAndSlots) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 40));
  std::vector<std::string> lines;
  for (int i = 0; i < 11; ++i) lines.push_back(Pt(2 + 3 * i, -0.3));
  struct Kept : Fixed {
    int count = 0;
    std::vector<AcGePoint3d> slots;
    using CCmdEditPath_WireChange::HandlePoint;
    bool HandlePoint() override {
      const bool r = Fixed::HandlePoint();
      count = m_pCurPath->m_nWireChangeCount;
      slots.clear();
      for (int i = 0; i < count; ++i) slots.push_back(SlotStart(*m_pCurPath, i));
      return r;
    }
  };
  for (const std::string& l : lines) driver->Push(l);
  {
    Kept cmd;
    // The 11th refused; delete the 2nd on its lead (left: up from the pass); the 11th again.
    Script({"D", "5,1", "A", lines[10].c_str(), "<esc>"});
    cmd.RunCommand();
    EXPECT_EQ(10, cmd.count);
    ASSERT_EQ(10u, cmd.slots.size());
    EXPECT_LT(cmd.slots[1].distanceTo(AcGePoint3d(8, -0.3, 0)), 1e-9);
    EXPECT_LT(cmd.slots[9].distanceTo(AcGePoint3d(32, -0.3, 0)), 1e-9);
  }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n当前轨迹的换丝点数量已经超过限制, 无法添加新的换丝点!"));
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除单个换丝轨迹!"));
  CAcDbPath* p = Open(id);
  EXPECT_EQ(0, p->m_nWireChangeCount) << "Esc restores";
  p->close();

  Script({"2,-0.3", "10,-0.3", "20,-0.3", "D", "10,1", "<esc>"});
  {
    Kept cmd;
    cmd.RunCommand();
    ASSERT_EQ(2, cmd.count);
    EXPECT_LT(cmd.slots[0].distanceTo(AcGePoint3d(2, -0.3, 0)), 1e-9);
    EXPECT_LT(cmd.slots[1].distanceTo(AcGePoint3d(20, -0.3, 0)), 1e-9);
  }
}

// An applied wire change deleted removes its two tracks and the hole's pause; Esc gives back
// the node, the tracks and the pause. Delete all and Enter leaves no wire-change track or pause.
TEST_F(WireChange, DeletingAppliedAndEsc) {
  const AcDbObjectId id = AddPath(SquareSetup(0, 0, 20));
  Script({"5,-0.3", "15,-0.3", ""});
  { Fixed().RunCommand(); }
  CAcDbPath* p = Open(id);
  const auto tracks = Tracks(*p);
  ASSERT_EQ(2u, Nodes(*p).size());
  EXPECT_EQ(4, WireChangeTracks(*p));
  EXPECT_EQ(2, WireChangePauses(*p));
  const int pauses = static_cast<int>(p->m_listPause.GetCount());
  p->close();

  struct Kept : Fixed {
    int tracks = 0, pauses = 0;
    using CCmdEditPath_WireChange::HandlePoint;
    bool HandlePoint() override {
      const bool r = Fixed::HandlePoint();
      tracks = WireChangeTracks(*m_pCurPath);
      pauses = WireChangePauses(*m_pCurPath);
      return r;
    }
  };
  Script({"D", "5,1", "<esc>"});
  {
    Kept cmd;
    cmd.RunCommand();
    EXPECT_EQ(2, cmd.tracks);
    EXPECT_EQ(1, cmd.pauses);
  }
  p = Open(id);
  EXPECT_EQ(2u, Nodes(*p).size());
  EXPECT_EQ(2, p->m_nWireChangeCount);
  EXPECT_EQ(pauses, static_cast<int>(p->m_listPause.GetCount()));
  EXPECT_EQ(2, WireChangePauses(*p));
  ExpectSameTracks(tracks, Tracks(*p));
  p->close();

  Script({"E", "10,-0.3", ""});
  { Fixed().RunCommand(); }
  EXPECT_TRUE(Prompted(driver->Prompts(), "\n成功删除当前轨迹的所有换丝轨迹!"));
  p = Open(id);
  EXPECT_EQ(0u, Nodes(*p).size());
  EXPECT_EQ(0, WireChangeTracks(*p));
  EXPECT_EQ(0, WireChangePauses(*p));
  p->close();
}

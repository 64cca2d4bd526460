// Lead-line speeds of older taper paths: the straight runs cut off the first and last track on
// both surfaces, the nodes given back when the lead-out cannot be made, the dialog's ranges and
// its settings section, and a path picked twice split once.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/commands/edit/CmdSelvarLeadLine.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/commands/edit/tests/EditJigFixture.h"

namespace {
struct Pt2 {
  double x, y;
};

// A track through the points; the upper chain is the lower one moved by (0.5, 0.5) unless
// given.
CAcDbTrack4Axis* NewTrack(const std::vector<Pt2>& lower, const std::vector<Pt2>& upper = {}) {
  CAcDbTrack4Axis* t = new CAcDbTrack4Axis;
  for (size_t i = 0; i < lower.size(); ++i) {
    CAcDbTrack4AxisNode* n = new CAcDbTrack4AxisNode;
    n->m_ptLower.set(lower[i].x, lower[i].y, 0);
    const Pt2 u = upper.empty() ? Pt2{lower[i].x + 0.5, lower[i].y + 0.5} : upper[i];
    n->m_ptUpper.set(u.x, u.y, 20);
    t->m_listTrackPoint.AddTail(n);
  }
  return t;
}

std::vector<double> Xs(const CTrack4AxisNodeList& nodes) {
  std::vector<double> out;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) out.push_back(nodes.GetNext(pos)->m_ptLower.x);
  return out;
}
std::vector<double> Ys(const CTrack4AxisNodeList& nodes) {
  std::vector<double> out;
  for (POSITION pos = nodes.GetHeadPosition(); pos != nullptr;) out.push_back(nodes.GetNext(pos)->m_ptLower.y);
  return out;
}

void FreeTracks(CTrack4AxisPtrList& tracks) {
  while (!tracks.IsEmpty()) delete tracks.RemoveHead();
}

std::string Label(const CAcDbTrack4Axis* t) { return std::string(t->m_oParam.m_szName); }
}  // namespace

// Three collinear first nodes go into the lead-in and the first track starts with a copy of the
// third; the lead-out takes the straight run that ends the last track.
TEST(SelvarLeadLine, StraightRunsAtBothEndsBecomeLeadTracks) {
  struct Case {
    const char* name;
    std::vector<Pt2> lower, upper;
    bool split;
    std::vector<double> inX, restX, outX;
  };
  const Case cases[] = {
      {"three collinear, then a bend",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {20, 10}, {25, 10}},
       {},
       true,
       {0, 5, 10},
       {10, 10},
       {10, 20, 25}},
      {"collinear below, bent above: the run stops at the second node",
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {20, 10}},
       {{0, 0}, {5, 0}, {10, 3}, {10, 10}, {20, 10}},
       true,
       {0, 5},
       {5, 10, 10},
       {10, 20}},
      {"a single straight segment: the lead-out finds nothing and the nodes go back",
       {{0, 0}, {5, 0}},
       {},
       false,
       {},
       {0, 5},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTrack4AxisPtrList tracks;
    tracks.AddTail(NewTrack(c.lower, c.upper));
    CAcDbTrack4Axis* in = nullptr;
    CAcDbTrack4Axis* out = nullptr;
    ASSERT_EQ(CCmdSelvar_SetLeadLine::SplitLeadTracks(tracks, in, out), c.split);
    EXPECT_EQ(Xs(tracks.GetHead()->m_listTrackPoint), c.restX);
    if (c.split) {
      EXPECT_EQ(Xs(in->m_listTrackPoint), c.inX);
      EXPECT_EQ(Xs(out->m_listTrackPoint), c.outX);
      // The rest starts where the lead-in ends and ends where the lead-out starts.
      const CAcDbTrack4AxisNode* a = in->m_listTrackPoint.GetTail();
      const CAcDbTrack4AxisNode* b = tracks.GetHead()->m_listTrackPoint.GetHead();
      EXPECT_LT(a->m_ptLower.distanceTo(b->m_ptLower) + a->m_ptUpper.distanceTo(b->m_ptUpper), 1e-12);
      EXPECT_NE(a, b);  // a copy, not the same node
      const CAcDbTrack4AxisNode* y = tracks.GetHead()->m_listTrackPoint.GetTail();
      const CAcDbTrack4AxisNode* z = out->m_listTrackPoint.GetHead();
      EXPECT_LT(y->m_ptLower.distanceTo(z->m_ptLower) + y->m_ptUpper.distanceTo(z->m_ptUpper), 1e-12);
      delete in;
      delete out;
    } else {
      EXPECT_EQ(Ys(tracks.GetHead()->m_listTrackPoint), (std::vector<double>{0, 0}));
    }
    FreeTracks(tracks);
  }
}

class SelvarLeadLineDlg : public EditJigFixture {
 public:
  static std::string Ini(const char* key) {
    char text[32] = {};
    GetPrivateProfileString("SelvarTskLoop", key, "", text, sizeof text, GetVoskArxIniPath());
    return text;
  }
};

// A missing section opens with 1 and 500; 51 and 2001 are refused with their ranges; 0 and 50,
// 0 and 2000 are taken and saved.
TEST_F(SelvarLeadLineDlg, RangesAndSettings) {
  struct Step {
    const char* vf;
    const char* speed;
    const char* message;  // empty: accepted
  };
  const Step steps[] = {{"51", "500", "跟踪范围: 0 - 50 "}, {"1", "2001", "速度范围: 0 - 2000 "},
                        {"-1", "0", "跟踪范围: 0 - 50 "}, {"50", "0", ""}};
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "Selvar_锥度轨迹_修改引线速度");
    EXPECT_EQ(FindControl(d.Controls(), IDC_SL_VFSPEED)->value, "1");
    EXPECT_EQ(FindControl(d.Controls(), IDC_SL_LEADSPEED)->value, "500");
    for (const Step& s : steps) {
      SCOPED_TRACE(s.vf);
      const size_t before = driver->MessageBoxTexts().size();
      ASSERT_TRUE(d.SetText(IDC_SL_VFSPEED, s.vf, nullptr));
      ASSERT_TRUE(d.SetText(IDC_SL_LEADSPEED, s.speed, nullptr));
      d.Click(IDOK, nullptr);
      EXPECT_EQ(d.IsOpen(), *s.message != 0);
      if (*s.message != 0) {
        ASSERT_EQ(driver->MessageBoxTexts().size(), before + 1);
        EXPECT_EQ(driver->MessageBoxTexts().back(), s.message);
      }
    }
  });
  CDlgCmdSelvar_EditLeadLine dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Ini("m_nVFSpeed"), "50");
  EXPECT_EQ(Ini("m_nLeadLineSpeed"), "0");
  driver->OnDialog([&](kes::ui::DialogAccess& d) {
    EXPECT_EQ(FindControl(d.Controls(), IDC_SL_VFSPEED)->value, "50");
    ASSERT_TRUE(d.Click(IDCANCEL, nullptr));
  });
  CDlgCmdSelvar_EditLeadLine again;
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// A path picked twice is split once: one lead-in and one lead-out with the dialog's values.
TEST_F(SelvarLeadLineDlg, PathPickedTwiceIsSplitOnce) {
  static const bool registered = (CAcDbPath4AxisEx::rxInit(), true);
  (void)registered;
  CAcDbPath4AxisEx* p = new CAcDbPath4AxisEx;
  p->m_listTrack.AddTail(NewTrack({{10, 10}, {20, 10}, {30, 10}, {30, 30}}));
  p->m_listTrack.AddTail(NewTrack({{30, 30}, {30, 40}, {50, 40}, {60, 40}, {70, 40}}));
  const AcDbObjectId id = Add(p);
  driver->OnDialog([](kes::ui::DialogAccess& d) {
    ASSERT_TRUE(d.SetText(IDC_SL_VFSPEED, "7", nullptr));
    ASSERT_TRUE(d.SetText(IDC_SL_LEADSPEED, "800", nullptr));
    ASSERT_TRUE(d.Click(IDOK, nullptr));
  });
  Script({"15,10", "15,10", ""});
  CCmdSelvar_SetLeadLine().RunCommand();
  EXPECT_EQ(Count(Output(), "Handle:"), 2u);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  const CAcDbPath4AxisEx* path = static_cast<CAcDbPath4AxisEx*>(obj);
  std::vector<std::string> labels;
  for (POSITION pos = path->m_listTrack.GetHeadPosition(); pos != nullptr;) labels.push_back(Label(path->m_listTrack.GetNext(pos)));
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels.front(), "Lead In");
  EXPECT_EQ(labels.back(), "Lead Out");
  for (const CAcDbTrack4Axis* t : {path->m_listTrack.GetHead(), path->m_listTrack.GetTail()}) {
    EXPECT_EQ(DWORD{t->m_oParam.m_dwVFSpeed}, 7u);
    EXPECT_EQ(double{t->m_oParam.m_doLimitSpeed}, 800.0);
  }
  EXPECT_EQ(Xs(path->m_listTrack.GetHead()->m_listTrackPoint), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(Xs(path->m_listTrack.GetTail()->m_listTrackPoint), (std::vector<double>{30, 50, 60, 70}));
  EXPECT_FALSE(path->kesIsHighlighted());
  obj->close();
}

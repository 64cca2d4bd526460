// The sync point command and its older jig: end tapers, points added in contour order with their
// type and angles, mode keywords, deletion within 5 pixels, contour positions, and the labels.
#include "platform/cad/ed/HostTransients.h"
#include "platform/mfc/ui/TestDriver.h"
#include "plugin/commands/create/CmdAddSynPoint.h"
#include "plugin/commands/create/ViewLabels.h"
#include "plugin/commands/create/tests/PathCommandFixture.h"

namespace {

class AddSynPoint : public PathCommandTest {
 public:
  // The square (0,0)-(20,20), anticlockwise from its lower left corner; the view shows
  // (0,0)-(100,100) on 1000 pixels, so 5 pixels are 0.5 drawing units.
  void SetUp() override {
    PathCommandTest::SetUp();
    id = AddSquarePath(0, 0, 20, false, [](CAcDbPath& p) {
      p.m_doSynAngleStart = 0.5;
      p.m_doSynAngleEnd = 0.7;
    });
  }
  template <class Cmd = CCmdAddSynPoint>
  void RunScript(std::initializer_list<const char*> lines) {
    for (const char* line : lines) driver->Push(line);
    Cmd cmd;
    cmd.Run();
  }
  // The path's sync points as (type, x, y, position, front, back).
  struct Point {
    int type;
    double x, y, pos, front, back;
  };
  std::vector<Point> Points() {
    std::vector<Point> out;
    CAcDbPath* p = OpenPath(id, AcDb::kForRead);
    EXPECT_NE(p, nullptr);
    if (p == nullptr) return out;
    for (int i = 0; i < p->m_arSynPoint.GetSize(); ++i) {
      const tagAcDbPathSynPoint& r = p->m_arSynPoint[i];
      const AcGePoint3d pt = r.m_pt;
      out.push_back({int{r.m_nIndex}, pt.x, pt.y, double{r.m_doReserved32}, double{r.m_doValue40},
                     double{r.m_doValue48}});
    }
    p->close();
    return out;
  }
  std::pair<double, double> Tapers() {
    CAcDbPath* p = OpenPath(id, AcDb::kForRead);
    EXPECT_NE(p, nullptr);
    const std::pair<double, double> t(p->m_doSynAngleStart, p->m_doSynAngleEnd);
    p->close();
    return t;
  }
  // Occurrences of a text among the messages and the prompts.
  size_t Count(const char* text) const {
    std::string out = Output();
    for (const std::string& prompt : driver->Prompts()) out += prompt;
    size_t n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  }
  AcDbObjectId id;
};

// The end tapers: Enter keeps the shown values, any real is taken, and a cancel at the second
// prompt writes neither.
TEST_F(AddSynPoint, EndTapers) {
  const struct {
    const char* start;
    const char* end;
    double wantStart, wantEnd;
  } cases[] = {{"", "", 0.5, 0.7}, {"-1.5", "2", -1.5, 2.0}, {"3", "<esc>", 0.5, 0.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + "/" + c.end);
    TearDown();
    SetUp();
    RunScript({"10,0", c.start, c.end, ""});
    EXPECT_DOUBLE_EQ(c.wantStart, Tapers().first);
    EXPECT_DOUBLE_EQ(c.wantEnd, Tapers().second);
    EXPECT_EQ(1u, Count("\n请输入起始点锥度角<0.500000>:"));
  }
}

// Additions: the position printed for each pick, points kept in contour order, the later of two at
// one position first, the type prompt repeated for 3 and Enter keeping the last type; a pick off
// the contour adds nothing.
TEST_F(AddSynPoint, AddedInContourOrder) {
  RunScript({"10,0", "", "",
             "20,10", "2", "1", "-1",  // position 30, type 2
             "10,0", "3", "", "", "",   // position 10: 3 asked again, Enter keeps 2
             "50,50",                   // off the contour
             ""});
  const auto pts = Points();
  ASSERT_EQ(2u, pts.size()) << Output();
  EXPECT_EQ(2, pts[0].type);
  EXPECT_DOUBLE_EQ(10.0, pts[0].pos);
  EXPECT_DOUBLE_EQ(10.0, pts[0].x);
  EXPECT_DOUBLE_EQ(0.0, pts[0].front);
  EXPECT_EQ(2, pts[1].type);
  EXPECT_DOUBLE_EQ(30.0, pts[1].pos);
  EXPECT_DOUBLE_EQ(1.0, pts[1].front);
  EXPECT_DOUBLE_EQ(-1.0, pts[1].back);
  EXPECT_EQ(1u, Count("---30.000----\n"));
  EXPECT_EQ(1u, Count("---10.000----\n"));
  EXPECT_EQ(1u, Count("---80.000----\n"));  // printed for the point off the contour too
  EXPECT_EQ(2u, Count("\n请输入同步点类型,1=单一点,2=双点<2>:"));
  EXPECT_EQ(1u, Count("\n请输入同步点类型,1=单一点,2=双点<1>:"));

  // Two more at position 10: the later stands before the earlier.
  RunScript({"10,0", "", "", "10,0", "1", "5", "", "10,0", "2", "6", "", ""});
  const auto again = Points();
  ASSERT_EQ(4u, again.size());
  EXPECT_DOUBLE_EQ(6.0, again[0].front);
  EXPECT_DOUBLE_EQ(5.0, again[1].front);
  EXPECT_DOUBLE_EQ(0.0, again[2].front);
  EXPECT_DOUBLE_EQ(30.0, again[3].pos);
}

// Keywords switch the mode ("add", " a ", "Del"); other text is refused and keeps it. In delete
// mode the first point in the array within 5 pixels goes, not the nearest one.
TEST_F(AddSynPoint, KeywordsAndDeletion) {
  RunScript({"10,0", "", "",
             "10,0", "", "1", "",     // position 10
             "10.2,0", "", "2", "",   // position 10.2, after it
             "Del", "X",              // delete mode; X refused
             "10.3,0",                // both within 0.5: the first goes
             "40,40",                 // off the contour: nothing
             " a ", "add",            // add mode again
             "20,10", "", "3", "",
             ""});
  const auto pts = Points();
  ASSERT_EQ(2u, pts.size()) << Output();
  EXPECT_DOUBLE_EQ(2.0, pts[0].front);
  EXPECT_DOUBLE_EQ(3.0, pts[1].front);
  EXPECT_EQ(1u, Count("\n*无效的输入*"));
  // The delete prompt for the pick after "Del", again after "X", after the miss and before " a ".
  EXPECT_EQ(4u, Count("\n请指定要删除的同步点[A添加同步点/D删除同步点]<Enter完成>:"));
}

// The older jig reads no keywords: "D" leaves it adding, and its first type prompt offers 1.
TEST_F(AddSynPoint, OlderJigKeepsAdding) {
  RunScript<CCmdAddSynPoint1>({"10,0", "", "", "D", "10,0", "", "", "", "X", ""});
  const auto pts = Points();
  ASSERT_EQ(1u, pts.size()) << Output();
  EXPECT_EQ(1, pts[0].type);
  EXPECT_EQ(1u, Count("\n请输入同步点类型,1=单一点,2=双点<1>:"));
  EXPECT_EQ(0u, Count("\n*无效的输入*"));
  EXPECT_EQ(0u, Count("要删除的同步点"));
}

// The pick: Enter asks again, cancel ends with nothing changed; the path taken is held open for
// writing and highlighted, and let go at the end.
TEST_F(AddSynPoint, PickHoldsThePathForWriting) {
  Script({"", "10,0"});
  {
    CCmdAddSynPoint cmd;
    ASSERT_TRUE(cmd.PickPath());
    ASSERT_NE(cmd.m_pPath, nullptr);
    EXPECT_TRUE(cmd.m_pPath->isWriteEnabled());
    EXPECT_TRUE(cmd.m_pPath->kesIsHighlighted());
  }
  CAcDbPath* p = OpenPath(id, AcDb::kForWrite);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->kesIsHighlighted());
  p->close();
  RunScript({"<esc>"});
  EXPECT_DOUBLE_EQ(0.5, Tapers().first);
  EXPECT_TRUE(Points().empty());
}

// Positions follow the cutting direction: on a first curve run backwards a point near its end
// parameter lies near 0.
TEST_F(AddSynPoint, PositionAlongReversedCurves) {
  CAcDbPath path;
  path.AddCurve(new AcDbLine(AcGePoint3d(20, 0, 0), AcGePoint3d(0, 0, 0)), false);
  path.AddCurve(new AcDbLine(AcGePoint3d(20, 0, 0), AcGePoint3d(20, 20, 0)), true);
  CCmdAddSynPoint cmd;
  cmd.m_pPath = &path;
  const struct {
    AcGePoint3d pt;
    bool on;
    double pos;
  } cases[] = {{{0.001, 0, 0}, true, 0.001}, {{15, 0, 0}, true, 15}, {{20, 5, 0}, true, 25}, {{10, 1, 0}, false, 40}};
  for (const auto& c : cases) {
    cmd.m_ptCur = c.pt;
    EXPECT_EQ(c.on, cmd.LocateOnContour());
    EXPECT_NEAR(c.pos, cmd.m_doPos, 1e-9);
  }
  cmd.m_pPath = nullptr;
}

// The label: the index alone unless an angle is above 0.001 in size, then front, index and back
// in three boxes; painted on the view at the point.
TEST_F(AddSynPoint, Labels) {
  const struct {
    double front, back;
    size_t boxes;
  } cases[] = {{0, 0, 1}, {0.0005, 0, 1}, {0.002, 0, 3}, {0, -0.002, 3}};
  for (const auto& c : cases) {
    tagAcDbPathSynPoint r;
    r.m_doValue40 = c.front;
    r.m_doValue48 = c.back;
    const auto boxes = SynPointLabel(r, 4);
    ASSERT_EQ(c.boxes, boxes.size()) << c.front << "," << c.back;
    const LabelBox& index = boxes[c.boxes == 3 ? 1 : 0];
    EXPECT_EQ(CString("4"), index.text);
    EXPECT_EQ(RGB(255, 0, 0), index.textColour);
    EXPECT_EQ(c.boxes == 3 ? RGB(0, 0, 255) : RGB(0, 100, 255), index.boxColour);
    if (c.boxes == 3) {
      EXPECT_EQ(RGB(0, 0, 0), boxes[0].boxColour);
      EXPECT_EQ(RGB(0, 255, 0), boxes[2].textColour);
    }
  }
  // Painted: one index-only label at (50,50), a three-box one at (30,30).
  CAcDbPath path;
  tagAcDbPathSynPoint a, b;
  a.m_pt = AcGePoint3d(50, 50, 0);
  b.m_pt = AcGePoint3d(30, 30, 0);
  b.m_doValue40 = 1.5;
  path.m_arSynPoint.Add(a);
  path.m_arSynPoint.Add(b);
  CCmdAddSynPoint cmd;
  CWnd* view = acedGetAcadDwgView();
  ASSERT_TRUE(view != nullptr && view->GetSafeHwnd() != nullptr);
  CClientDC dc(view);
  cmd.m_pPath = &path;
  cmd.DrawLabels(dc);
  cmd.m_pPath = nullptr;
  auto boxHas = [&](const AcGePoint3d& at, COLORREF colour) {
    const CPoint px = WorldToPixel(at.x, at.y);
    for (int dx = 0; dx < 60; ++dx)
      for (int dy = 0; dy < 20; ++dy)
        if (dc.GetPixel(px.x + dx, px.y + dy) == colour) return true;
    return false;
  };
  EXPECT_TRUE(boxHas(a.m_pt, RGB(0, 100, 255)));
  EXPECT_FALSE(boxHas(a.m_pt, RGB(0, 0, 255)));
  EXPECT_TRUE(boxHas(b.m_pt, RGB(0, 0, 255)));
}

// The labels are on the view's transient layer from the first point prompt to the end of the
// command, as the last pick left them: what a repaint paints at each prompt, nothing afterwards.
TEST_F(AddSynPoint, LabelsOnTheTransientLayerWhileTheCommandAsks) {
  struct Painting : kes::ui::TestDriver {
    struct Seen {
      size_t painters;
      bool label;  // the blue index box of a point with angles near (20,10)
    };
    kes::ui::Input NextInput(const std::string& prompt) override {
      CClientDC dc(acedGetAcadDwgView());
      dc.FillSolidRect(0, 0, 1000, 1000, RGB(0, 0, 0));
      kes::ed::DrawTransients(dc);
      const CPoint at = WorldToPixel(20, 10);
      bool blue = false;
      for (int dx = 0; dx < 60 && !blue; ++dx)
        for (int dy = 0; dy < 20 && !blue; ++dy) blue = dc.GetPixel(at.x + dx, at.y + dy) == RGB(0, 0, 255);
      seen.push_back({kes::ed::TransientPainterCount(), blue});
      return kes::ui::TestDriver::NextInput(prompt);
    }
    std::vector<Seen> seen;
  } painting;
  // The path, its end tapers, a point at (20,10) of type 1 with front angle 5, then Enter.
  for (const char* line : {"10,0", "", "", "20,10", "1", "5", "", ""}) painting.Push(line);
  CCmdAddSynPoint cmd;
  cmd.Run();
  ASSERT_EQ(painting.seen.size(), 8u) << Output();
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(painting.seen[i].painters, 0u) << i;  // the path and its tapers
  EXPECT_EQ(painting.seen[3].painters, 1u);
  EXPECT_FALSE(painting.seen[3].label);
  EXPECT_EQ(painting.seen[7].painters, 1u);
  EXPECT_TRUE(painting.seen[7].label) << "the new point's label is not painted at the next prompt";
  EXPECT_EQ(kes::ed::TransientPainterCount(), 0u) << "the labels stayed after the command";
}

}  // namespace

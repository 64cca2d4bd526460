// The variable taper dialog on a closed contour of a lead, a line and an arc: the element shown
// with its geometry, stepping round the list, the lead's change reaching the like elements or
// all of them, the large-taper question, the 50 ms overlay on the drawing view and its erasure.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/geometry/GeArc2d.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/params/dialogs/DlgCmdVariableTaper.h"

namespace {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

CGeLine2d* NewLine(double x0, double y0, double x1, double y1) {
  CGeLine2d* l = new CGeLine2d;
  l->m_nType = GE_KIND_LINE;
  l->m_ptStart.set(x0, y0);
  l->m_ptEnd.set(x1, y1);
  l->m_dLength = std::hypot(x1 - x0, y1 - y0);
  l->m_vecDir.set((x1 - x0) / l->m_dLength, (y1 - y0) / l->m_dLength);
  l->UpdateData();
  return l;
}

CGeArc2d* NewArc(double cx, double cy, double r, double a1, double a2, bool ccw) {
  CGeArc2d* a = new CGeArc2d;
  a->m_nType = GE_KIND_ARC;
  a->m_ptCenter.set(cx, cy);
  a->m_dRadius = r;
  a->m_dAngle1 = a1;
  a->m_dAngle2 = a2;
  a->m_bDir = ccw ? 1 : 0;
  a->UpdateData();
  return a;
}

// The view shows (0,0)-(100,100) on 1000 x 1000 pixels. The contour: the lead (0,50)-(20,50),
// the line (20,50)-(80,50), the upper half circle round (50,50) back to (20,50), clockwise.
class DlgCmdVariableTaperTest : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    ents.emplace_back(NewLine(0, 50, 20, 50));
    ents.emplace_back(NewLine(20, 50, 80, 50));
    ents.emplace_back(NewArc(50, 50, 30, 0.0, M_PI, false));
    records.resize(3);
    ResetRecords();
    for (VTaperNode& r : records) nodes.AddTail(&r);
  }
  // The lead and the line at 2 degrees, the arc from 1 to 3.
  void ResetRecords() {
    records[0] = {ents[0].get(), true, 2.0, 2.0, 2.0};
    records[1] = {ents[1].get(), true, 2.0, 2.0, 2.0};
    records[2] = {ents[2].get(), false, 2.0, 1.0, 3.0};
  }
  // The dialog on record `index`, closed contour.
  std::unique_ptr<CDlgCmdVariableTaper> Make(int index, INT largeTaper = 0) {
    auto dlg = std::make_unique<CDlgCmdVariableTaper>();
    dlg->SetTaperNodes(&nodes, 1);
    POSITION pos = nodes.FindIndex(index);
    dlg->SetPathContext(true, largeTaper, pos, ents[0].get(), nullptr);
    return dlg;
  }
  static ControlInfo Control(DialogAccess& d, int id) {
    for (const ControlInfo& c : d.Controls())
      if (c.id == id) return c;
    ADD_FAILURE() << "no control " << id;
    return {};
  }
  static COLORREF ViewPixel(int x, int y) {
    CClientDC dc(acedGetAcadDwgView());
    return dc.GetPixel(x, y);
  }

  std::vector<std::unique_ptr<CGeEnt2d>> ents;
  std::vector<VTaperNode> records;
  VTaperNodeList nodes;
};

TEST_F(DlgCmdVariableTaperTest, ShowsEachElementAndStepsRoundTheList) {
  auto dlg = Make(0);
  driver->OnDialog([](DialogAccess& d) {
    EXPECT_EQ(d.Caption(), "变锥设置");
    const std::string info = Control(d, 541).value;
    EXPECT_EQ(info.rfind("----------Brennic 变锥----------\r\n轨迹属性: 引线\r\n类        别: 线段\r\n", 0), 0u) << info;
    EXPECT_NE(info.find("起        点: 0.0000,50.0000\r\n终        点: 20.0000,50.0000\r\n长        度: 20.0000\r\n"
                        "方向向量: 1.0000,0.0000\r\n"),
              std::string::npos)
        << info;
    for (int id : {547, 537, 212}) EXPECT_TRUE(Control(d, id).visible) << id;
    EXPECT_EQ(Control(d, 537).value, "checked");
    EXPECT_EQ(Control(d, 213).value, "checked");
    EXPECT_TRUE(Control(d, 538).visible);
    EXPECT_FALSE(Control(d, 539).visible);
    EXPECT_EQ(Control(d, 538).value, "2");
  });
  driver->Push("%click 542");  // back from the first: the last, the arc
  driver->OnDialog([](DialogAccess& d) {
    const std::string info = Control(d, 541).value;
    EXPECT_NE(info.find(" 类        别:圆弧,  顺时针圆弧\r\n圆        心: 50.0000, 50.0000\r\n半        径: 30.0000\r\n"
                        "起始角度: 180.0000\r\n终止角度: 0.0000\r\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("长        度: 94.2478"), std::string::npos) << info;
    EXPECT_EQ(info.find("轨迹属性"), std::string::npos);
    for (int id : {547, 537, 212}) EXPECT_FALSE(Control(d, id).visible) << id;
    EXPECT_EQ(Control(d, 214).value, "checked");
    EXPECT_FALSE(Control(d, 538).visible);
    EXPECT_EQ(Control(d, 539).value, "1");
    EXPECT_EQ(Control(d, 540).value, "3");
  });
  driver->Push("%click 543");  // forward from the last: the first again
  driver->OnDialog([](DialogAccess& d) { EXPECT_NE(Control(d, 541).value.find("引线"), std::string::npos); });
  driver->Push("%click 2");
  EXPECT_EQ(dlg->DoModal(), IDCANCEL);
}

TEST_F(DlgCmdVariableTaperTest, LeadChangeReachesTheLikeElementsOrAll) {
  struct Case {
    int scopeBox;
    std::vector<double> expect;  // taper of each record after OK
  } cases[] = {{537, {4.0, 4.0, 2.0}}, {212, {4.0, 4.0, 4.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scopeBox);
    ResetRecords();
    auto dlg = Make(0);
    driver->Push("%click " + std::to_string(c.scopeBox));
    driver->Push("%set 538 4");
    driver->Push("%click 1");
    ASSERT_EQ(dlg->DoModal(), IDOK);
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].m_doTaper, c.expect[i]) << i;
      if (c.expect[i] == 4.0) {
        EXPECT_TRUE(records[i].m_bSameTaper);
        EXPECT_EQ(records[i].m_doTaperStart, 4.0);
        EXPECT_EQ(records[i].m_doTaperEnd, 4.0);
      }
    }
    // An element that is not the lead changes alone; a start and end taper give their mean.
    dlg = Make(1);
    driver->Push("%click 214");
    driver->Push("%set 539 1");
    driver->Push("%set 540 2");
    driver->Push("%click 1");
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_FALSE(records[1].m_bSameTaper);
    EXPECT_EQ(records[1].m_doTaper, 1.5);
    EXPECT_EQ(records[0].m_doTaper, 4.0);
  }
}

TEST_F(DlgCmdVariableTaperTest, TaperAboveFifteenDegreesAsksForTheLargeKind) {
  struct Case {
    INT largeBefore;
    const char* answer;  // null: no question
    double expect;
    INT largeAfter;
  } cases[] = {{0, "no", 2.0, 0}, {0, "yes", 16.0, 1}, {1, nullptr, 16.0, 1}};
  for (const Case& c : cases) {
    records[1].m_doTaper = records[1].m_doTaperStart = records[1].m_doTaperEnd = 2.0;
    auto dlg = Make(1, c.largeBefore);
    const size_t before = driver->MessageBoxTexts().size();
    driver->Push("%set 538 16");
    if (c.answer) driver->Push(std::string("%answer ") + c.answer);
    driver->Push("%click 1");
    ASSERT_EQ(dlg->DoModal(), IDOK);
    EXPECT_EQ(records[1].m_doTaper, c.expect);
    EXPECT_EQ(dlg->m_nLargeTaper, c.largeAfter);
    ASSERT_EQ(driver->MessageBoxTexts().size(), before + (c.answer ? 1 : 0));
    if (c.answer) {
      EXPECT_EQ(driver->MessageBoxTexts().back(), "当前角度已经大于小锥度的角度范围，是否需要将锥度种类修改为大锥度? ");
    }
  }
}

TEST_F(DlgCmdVariableTaperTest, OverlayDrawsOnEveryTickAndClosingErasesIt) {
  CWnd* view = acedGetAcadDwgView();
  ASSERT_NE(view, nullptr);
  const COLORREF green = RGB(0, 255, 0);
  // The middle of the line (20,50)-(80,50) lies at pixel (500, 500).
  {
    auto dlg = Make(1);
    driver->OnDialog([&](DialogAccess&) {
      view->Invalidate(TRUE);
      view->UpdateWindow();
      EXPECT_NE(ViewPixel(500, 500), green);
    });
    driver->Push("%wait 50");
    driver->OnDialog([&](DialogAccess&) {
      EXPECT_EQ(ViewPixel(500, 500), green);
      EXPECT_EQ(ViewPixel(500, 501), green);  // four pixels wide
      EXPECT_NE(ViewPixel(500, 506), green);
    });
    driver->Push("%click 2");
    ASSERT_EQ(dlg->DoModal(), IDCANCEL);
  }
  view->UpdateWindow();
  EXPECT_NE(ViewPixel(500, 500), green);
  // The arc, current: the top of the half circle at (50,80), pixel (500, 200).
  {
    auto dlg = Make(2);
    driver->Push("%wait 50");
    driver->OnDialog([&](DialogAccess&) {
      EXPECT_EQ(ViewPixel(500, 200), green);
      EXPECT_NE(ViewPixel(500, 800), green);  // the lower half is no part of the element
    });
    driver->Push("%click 2");
    ASSERT_EQ(dlg->DoModal(), IDCANCEL);
  }
  view->UpdateWindow();
  EXPECT_NE(ViewPixel(500, 200), green);
}

TEST_F(DlgCmdVariableTaperTest, WithoutItsContextTheDialogStartsNothing) {
  CDlgCmdVariableTaper dlg;  // no records, no context
  driver->Push("%wait 50");
  driver->OnDialog([](DialogAccess& d) {
    EXPECT_EQ(Control(d, 541).value, "----------Brennic 变锥----------");
    EXPECT_NE(ViewPixel(500, 500), RGB(0, 255, 0));
  });
  driver->Push("%click 1");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(records[0].m_doTaper, 2.0);
}

}  // namespace

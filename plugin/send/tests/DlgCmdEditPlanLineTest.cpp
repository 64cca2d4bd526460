// The cutting-order dialog on a test opener (no command opens it): the rows it shows, the hand
// moves and their ends, the array and irregular sorts, Cancel, an empty list, the arrow keys and
// the 100 ms overlay on the drawing view with its erasure.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/ed/HostWindows.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/send/DlgCmdEditPlanLine.h"

namespace {

using kes::ui::ControlInfo;
using kes::ui::DialogAccess;

struct Path {
  double x, y;
  int kind;
  const char* remark;
};

class DlgCmdEditPlanLineTest : public HostSessionTest {
 protected:
  // The caller's nodes, path index = position.
  void Make(const std::vector<Path>& paths) {
    owned.clear();
    caller.RemoveAll();
    for (const Path& p : paths) {
      auto n = std::make_unique<CSortNode>();
      n->m_nID = static_cast<INT>(owned.size());
      n->m_doX = p.x;
      n->m_doY = p.y;
      n->m_nKind = p.kind;
      n->m_strName = p.remark;
      caller.AddTail(n.get());
      owned.push_back(std::move(n));
    }
  }
  static std::vector<int> Ids(const SortNodeList& list) {
    std::vector<int> ids;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) ids.push_back(list.GetNext(pos)->m_nID);
    return ids;
  }
  static ControlInfo List(DialogAccess& d) {
    for (const ControlInfo& c : d.Controls())
      if (c.id == IDC_PLAN_LIST) return c;
    ADD_FAILURE() << "no list";
    return {};
  }
  // The rows show positions 0, 1, 2 ... and each row the texts of the node in that place.
  static void ExpectRowsMatch(DialogAccess& d, const CDlgCmdEditPlanLine& dlg) {
    const ControlInfo list = List(d);
    ASSERT_EQ(static_cast<INT_PTR>(list.items.size()), dlg.m_listNode.GetCount());
    int row = 0;
    for (POSITION pos = dlg.m_listNode.GetHeadPosition(); pos != nullptr; ++row) {
      const CSortNode* n = dlg.m_listNode.GetNext(pos);
      CString expect;
      expect.Format("%d | %.4f | %.4f | %s | %s", row, n->m_doX, n->m_doY,
                    n->m_nKind == 1 ? "平面" : n->m_nKind == 2 ? "锥度" : "", (LPCTSTR)n->m_strName);
      EXPECT_EQ(list.items[row], std::string(expect)) << row;
    }
  }
  // Runs the dialog over the caller's list with these steps, checks its rows, and presses OK (or
  // Cancel); on OK the caller takes the order.
  INT_PTR Run(const std::vector<std::string>& steps, std::vector<int>* orderInDialog = nullptr, bool ok = true) {
    CDlgCmdEditPlanLine dlg;
    dlg.SetPathList(caller);
    for (const std::string& s : steps) driver->Push(s);
    driver->OnDialog([&](DialogAccess& d) {
      ExpectRowsMatch(d, dlg);
      if (orderInDialog) *orderInDialog = Ids(dlg.m_listNode);
    });
    driver->Push(ok ? "%click 1" : "%click 2");
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK) dlg.GetPathList(caller);
    return result;
  }

  std::vector<std::unique_ptr<CSortNode>> owned;
  SortNodeList caller;
};

const std::vector<Path> kFive = {{10, 20, 1, "a"}, {20, 20, 2, "b"}, {30, 20, 3, "c"}, {40, 20, 1, ""}, {50, 20, 1, "e"}};

TEST_F(DlgCmdEditPlanLineTest, HandMovesKeepPositionsAndRows) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<int> expect;
    std::vector<std::string> messages;
  } cases[] = {
      {"up", {"%select 511 2", "%click 4"}, {0, 2, 1, 3, 4}, {}},
      {"down", {"%select 511 2", "%click 3"}, {0, 1, 3, 2, 4}, {}},
      {"first", {"%select 511 3", "%click 6"}, {3, 0, 1, 2, 4}, {}},
      {"last", {"%select 511 1", "%click 7"}, {0, 2, 3, 4, 1}, {}},
      {"up twice then first", {"%select 511 4", "%click 4", "%click 4", "%click 6"}, {4, 0, 1, 2, 3}, {}},
      {"up on row 0", {"%click 4"}, {0, 1, 2, 3, 4}, {"已经到了第一行"}},
      {"down on the last row", {"%select 511 4", "%click 3"}, {0, 1, 2, 3, 4}, {"已经到了最后一行"}},
      {"first on row 0", {"%click 6"}, {0, 1, 2, 3, 4}, {}},
      {"last on the last row", {"%select 511 4", "%click 7"}, {0, 1, 2, 3, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(kFive);
    const size_t before = driver->MessageBoxTexts().size();
    std::vector<int> inDialog;
    ASSERT_EQ(Run(c.steps, &inDialog), IDOK);
    EXPECT_EQ(inDialog, c.expect);
    EXPECT_EQ(Ids(caller), c.expect);
    const std::vector<std::string>& boxes = driver->MessageBoxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(before), boxes.end()),
              c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(boxes.back(), c.messages.back());
    }
  }
}

TEST_F(DlgCmdEditPlanLineTest, CancelLeavesTheCallersListAndClosingErasesTheOverlay) {
  Make(kFive);
  CWnd* view = acedGetAcadDwgView();
  ASSERT_NE(view, nullptr);
  const COLORREF yellow = RGB(255, 255, 0);
  // The line through (10,20) ... (50,20) lies on pixel row 800, from x 100 to 500.
  {
    CDlgCmdEditPlanLine dlg;
    dlg.SetPathList(caller);
    driver->Push("%select 511 0");
    driver->Push("%click 7");
    driver->Push("%click 6");
    driver->OnDialog([&](DialogAccess&) {
      view->UpdateWindow();
      CClientDC dc(view);
      EXPECT_NE(dc.GetPixel(300, 800), yellow);
    });
    driver->Push("%wait 100");
    driver->OnDialog([&](DialogAccess&) {
      CClientDC dc(view);
      EXPECT_EQ(dc.GetPixel(300, 800), yellow);
      EXPECT_NE(dc.GetPixel(300, 810), yellow);
      // The green S on its black box at the first point, the red E at the last.
      // (Glyph edges are smoothed: a pixel of mostly the one channel counts.)
      auto has = [&dc](int x0, int y0, int channel) {
        for (int y = y0; y < y0 + 16; ++y)
          for (int x = x0; x < x0 + 12; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            const int rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            if (rgb[channel] > 128 && rgb[(channel + 1) % 3] < 64 && rgb[(channel + 2) % 3] < 64) return true;
          }
        return false;
      };
      EXPECT_TRUE(has(100, 800, 1));
      EXPECT_TRUE(has(500, 800, 0));
      EXPECT_EQ(dc.GetPixel(100, 801), RGB(0, 0, 0));
    });
    driver->Push("%click 2");
    ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  }
  view->UpdateWindow();
  CClientDC dc(view);
  EXPECT_NE(dc.GetPixel(300, 800), yellow);
  EXPECT_EQ(Ids(caller), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(DlgCmdEditPlanLineTest, ArraySortRunsRowsOrRefusesAnIrregularLayout) {
  struct Case {
    const char* name;
    std::vector<Path> paths;
    int box;
    std::vector<int> expect;
    bool refused;
  } cases[] = {
      {"one row, lower left", {{40, 20, 1, ""}, {10, 20, 1, ""}, {50, 20, 1, ""}, {30, 20, 1, ""}, {20, 20, 1, ""}},
       515, {1, 4, 3, 0, 2}, false},
      {"one row, lower right", {{40, 20, 1, ""}, {10, 20, 1, ""}, {50, 20, 1, ""}, {30, 20, 1, ""}, {20, 20, 1, ""}},
       517, {2, 0, 3, 4, 1}, false},
      {"five heights", {{10, 10, 1, ""}, {20, 20, 1, ""}, {30, 30, 1, ""}, {40, 40, 1, ""}, {50, 50, 1, ""}},
       515, {0, 1, 2, 3, 4}, true},
      {"two columns, upper left", {{10, 10, 1, ""}, {20, 10, 1, ""}, {10, 20, 1, ""}, {20, 20, 1, ""}, {10, 30, 1, ""}},
       520, {4, 2, 0, 1, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.paths);
    const size_t before = driver->MessageBoxTexts().size();
    std::vector<int> inDialog;
    CDlgCmdEditPlanLine dlg;
    dlg.SetPathList(caller);
    driver->Push("%click 5");
    driver->OnDialog([](DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), 332u);
      int checked = 0;
      for (const ControlInfo& ci : d.Controls())
        if (ci.value == "checked") checked = ci.id;
      EXPECT_EQ(checked, 515);  // the first arrangement at the first opening
    });
    driver->Push("%click " + std::to_string(c.box));
    driver->OnDialog([&c](DialogAccess& d) {
      for (const ControlInfo& ci : d.Controls())
        if (ci.id >= 515 && ci.id <= 522) {
          EXPECT_EQ(ci.value == "checked", ci.id == c.box) << ci.id;
        }
    });
    driver->Push("%click 1");
    driver->OnDialog([&](DialogAccess& d) {
      ExpectRowsMatch(d, dlg);
      inDialog = Ids(dlg.m_listNode);
    });
    // The next opening of the sub-dialog shows the arrangement last confirmed.
    driver->Push("%click 5");
    driver->OnDialog([&c](DialogAccess& d) {
      for (const ControlInfo& ci : d.Controls())
        if (ci.id == c.box) {
          EXPECT_EQ(ci.value, "checked");
        }
    });
    driver->Push("%click 2");
    driver->Push("%click 1");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    dlg.GetPathList(caller);
    EXPECT_EQ(inDialog, c.expect);
    EXPECT_EQ(Ids(caller), c.expect);
    EXPECT_EQ(driver->MessageBoxTexts().size(), before + (c.refused ? 1 : 0));
    if (c.refused) {
      EXPECT_EQ(driver->MessageBoxTexts().back(), "非阵列形式！建议选择不规则排序或者手动排序！");
    }
  }
}

TEST_F(DlgCmdEditPlanLineTest, IrregularSortPlansOrEmptiesTheList) {
  // A ring listed out of order comes back walked round; four points on a line with the first
  // in the middle cannot be planned and leave nothing to hand back.
  std::vector<Path> ring;
  const int order[6] = {0, 3, 1, 4, 2, 5};
  for (int k : order) ring.push_back({50 + 30 * std::cos(k * M_PI / 3), 50 + 30 * std::sin(k * M_PI / 3), 1, ""});
  Make(ring);
  ASSERT_EQ(Run({"%click 8"}), IDOK);
  ASSERT_EQ(caller.GetCount(), 6);
  double length = 0;
  const CSortNode* prev = nullptr;
  for (POSITION pos = caller.GetHeadPosition(); pos != nullptr;) {
    const CSortNode* n = caller.GetNext(pos);
    if (prev) length += std::hypot(n->m_doX - prev->m_doX, n->m_doY - prev->m_doY);
    prev = n;
  }
  EXPECT_NEAR(length, 5 * 30.0, 1e-9);  // five sides of the hexagon
  // The planner numbered the nodes by their place before the sort.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(owned[i]->m_nIndex, i);

  Make({{30, 50, 1, ""}, {10, 50, 1, ""}, {50, 50, 1, ""}, {70, 50, 1, ""}});
  ASSERT_EQ(Run({"%click 8"}), IDOK);
  EXPECT_TRUE(caller.IsEmpty());
}

// With no path there is no current path: the hand moves change nothing.
TEST_F(DlgCmdEditPlanLineTest, EmptyListMovesNothing) {
  Make({});
  CDlgCmdEditPlanLine dlg;
  dlg.SetPathList(caller);
  for (int button : {3, 6, 7, 4}) driver->Push("%click " + std::to_string(button));
  driver->Push("%wait 100");
  driver->Push("%click 1");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  SortNodeList out;
  dlg.GetPathList(out);
  EXPECT_TRUE(out.IsEmpty());
  EXPECT_EQ(driver->MessageBoxTexts(), (std::vector<std::string>{"已经到了第一行"}));
}

TEST_F(DlgCmdEditPlanLineTest, ArrowKeysMoveTheCurrentRowWithinTheList) {
  Make(kFive);
  CDlgCmdEditPlanLine dlg;
  dlg.SetPathList(caller);
  auto key = [&dlg](UINT vk) {
    MSG msg{};
    msg.hwnd = dlg.m_list.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    dlg.m_list.SetFocus();
    dlg.PreTranslateMessage(&msg);
  };
  driver->OnDialog([&](DialogAccess&) {
    key(VK_UP);
    EXPECT_EQ(dlg.m_nCurRow, 0);
    for (int i = 0; i < 5; ++i) key(VK_DOWN);
    EXPECT_EQ(dlg.m_nCurRow, 4);
    EXPECT_EQ(dlg.m_listNode.GetAt(dlg.m_posCur)->m_nID, 4);
    key(VK_UP);
    EXPECT_EQ(dlg.m_nCurRow, 3);
    EXPECT_EQ(dlg.m_listNode.GetAt(dlg.m_posCur)->m_nID, 3);
  });
  driver->Push("%click 2");
  ASSERT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver->MessageBoxTexts(), (std::vector<std::string>{"已经到了第一行", "已经到了最后一行"}));
}

}  // namespace

// The frame's fly-by help and tooltips from the commands' strings ("status\ntooltip"), and the
// toolbar's idle update from the commands' update handlers.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/WindowData.h"
#include "platform/mfc/ui/ui.h"

namespace {

constexpr UINT kSave = 9901, kUndo = 9902, kBare = 9903, kNoHandler = 9904;
const AFX_STRING_ROW kStrings[] = {
    {kSave, "Saves the drawing\nSave"},
    {kUndo, "Takes back the last change"},  // no line break: no separate tooltip
    {AFX_IDS_IDLEMESSAGE, "Waiting"},
};
HINSTANCE TestStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x7B11); }
const UINT kButtons[] = {kSave, 0, kUndo, kBare, kNoHandler};

class CPlainView : public CView {
  DECLARE_DYNCREATE(CPlainView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

// A frame whose handlers say undo is possible only while canUndo is set, and whose save is checked.
class CStateFrame : public CFrameWnd {
 public:
  bool canUndo = false;
  afx_msg void OnCommandDone() {}
  afx_msg void OnUpdateUndo(CCmdUI* ui) { ui->Enable(canUndo); }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStateFrame, CFrameWnd)
  ON_COMMAND(kSave, OnCommandDone)
  ON_COMMAND(kUndo, OnCommandDone)
  ON_COMMAND(kBare, OnCommandDone)
  ON_UPDATE_COMMAND_UI(kUndo, OnUpdateUndo)
  ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
END_MESSAGE_MAP()

class FlyByTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterStringTable(TestStrings(), kStrings, std::size(kStrings));
    kes::ui::RegisterToolbarResource({9900, 16, 15, kButtons, std::size(kButtons)});
    frame_ = new CStateFrame;
    CCreateContext ctx;
    ctx.m_pNewViewClass = RUNTIME_CLASS(CPlainView);
    ASSERT_TRUE(frame_->Create(nullptr, "FlyBy", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, nullptr, 0, &ctx));
    ASSERT_TRUE(status_.Create(frame_));
    const UINT ids[] = {ID_SEPARATOR};
    ASSERT_TRUE(status_.SetIndicators(ids, 1));
    ASSERT_TRUE(toolbar_.Create(frame_));
    ASSERT_TRUE(toolbar_.LoadToolBar(9900));
    frame_->RecalcLayout();
  }
  void TearDown() override {
    frame_->DestroyWindow();  // deletes the frame
    AfxUnregisterStringTable(TestStrings());
  }
  CString Message() const { return status_.GetPaneText(0); }
  UINT Style(UINT id) const { return toolbar_.GetButtonStyle(toolbar_.CommandToIndex(id)); }
  CStateFrame* frame_ = nullptr;
  CStatusBar status_;
  CToolBar toolbar_;
};

TEST_F(FlyByTest, AMenuItemUnderThePointerShowsItsStatusTextUntilTheMenusClose) {
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, kSave, "&Save");
  const struct {
    UINT item, flags;
    LPARAM menu;
    const char* shown;
  } cases[] = {
      {kSave, MF_HILITE, reinterpret_cast<LPARAM>(popup.m_hMenu), "Saves the drawing"},  // part before the break
      {kUndo, MF_HILITE, reinterpret_cast<LPARAM>(popup.m_hMenu), "Takes back the last change"},  // whole text
      {kNoHandler + 50, MF_HILITE, reinterpret_cast<LPARAM>(popup.m_hMenu), ""},  // no string: nothing
      {2, MF_POPUP | MF_HILITE, reinterpret_cast<LPARAM>(popup.m_hMenu), ""},     // a sub-menu's item
      {0, 0xFFFF, 0, "Waiting"},                                                    // closed: the idle text
  };
  for (const auto& c : cases) {
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.item, c.flags), c.menu);
    EXPECT_STREQ(c.shown, Message()) << c.item;
  }
  frame_->SetMessageText(kSave);
  EXPECT_STREQ("Saves the drawing", Message());
  frame_->SetMessageText(AFX_IDS_IDLEMESSAGE);
  EXPECT_STREQ("Waiting", Message());
}

TEST_F(FlyByTest, AButtonsTooltipIsThePartAfterTheLineBreak) {
  const struct {
    UINT id;
    const char* tip;
  } cases[] = {{kSave, "Save"}, {kUndo, ""}, {kNoHandler + 50, ""}};
  for (const auto& c : cases) {
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = toolbar_.m_hWnd;
    info.hdr.idFrom = c.id;
    info.hdr.code = TTN_NEEDTEXT;
    frame_->SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr) << c.id;
    EXPECT_STREQ(c.tip, info.lpszText) << c.id;
  }
}

TEST_F(FlyByTest, ToolbarButtonsFollowTheUpdateHandlersAtIdle) {
  frame_->OnIdleUpdateCmdUI();
  // Handled with an update handler, by its answer; handled without one, enabled; not handled at all,
  // disabled; a check shows as a checked button.
  EXPECT_TRUE(Style(kUndo) & TBBS_DISABLED);
  EXPECT_FALSE(Style(kBare) & TBBS_DISABLED);
  EXPECT_TRUE(Style(kNoHandler) & TBBS_DISABLED);
  EXPECT_TRUE(Style(kSave) & TBBS_CHECKED);
  EXPECT_FALSE(Style(kSave) & TBBS_DISABLED);
  // A change the handlers see reaches the button at the next idle, and the bar is drawn again.
  kes::ui::PumpPostedMessages();
  kes::ui::Wd(toolbar_.m_hWnd)->invalid = false;
  frame_->canUndo = true;
  frame_->OnIdleUpdateCmdUI();
  EXPECT_FALSE(Style(kUndo) & TBBS_DISABLED);
  EXPECT_TRUE(kes::ui::Wd(toolbar_.m_hWnd)->invalid);
  // Nothing changed: the bar is left as drawn.
  kes::ui::Wd(toolbar_.m_hWnd)->invalid = false;
  frame_->OnIdleUpdateCmdUI();
  EXPECT_FALSE(kes::ui::Wd(toolbar_.m_hWnd)->invalid);
}

}  // namespace

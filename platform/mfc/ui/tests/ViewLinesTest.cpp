// Script lines for programs with a view and menus: commands, mouse, wheel and keys, and the
// dialog lines that act on modeless dialogs.
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/ui.h"

using kes::ui::InputKind;
using kes::ui::MouseAction;

namespace {

// These tests feed script text to a ScriptDriver and take it out again through NextInput, which
// turns view lines into typed input and carries out dialog lines on open dialogs on the way to the
// next input. A line that cannot be applied marks the run as failed but does not stop the reading,
// so tests look at Failed or Finish after the following input. The panel tests install the driver
// with SetDriver and put the previous one back at the end.
TEST(ViewLinesTest, PointsAndKeysOfViewLines) {
  kes::ui::ScriptLine l = kes::ui::ParseScriptLine("%dblclick -5.5, 20");
  EXPECT_TRUE(l.hasPoint);
  EXPECT_DOUBLE_EQ(-5.5, l.x);
  EXPECT_DOUBLE_EQ(20, l.y);
  l = kes::ui::ParseScriptLine("%wheel 120");
  EXPECT_FALSE(l.hasPoint);
  // Names are matched without regard to case, and a letter gives its capital's code. F12 is VK_F1
  // + 11, while F0, F01 and two-letter names give 0 for no key.
  struct { const char* name; unsigned vk; } keys[] = {
      {"F1", VK_F1}, {"f12", VK_F1 + 11}, {"DEL", VK_DELETE}, {"esc", VK_ESCAPE}, {"a", 'A'}, {"7", '7'},
      {"ENTER", VK_RETURN}, {"SPACE", VK_SPACE}, {"F0", 0}, {"F01", 0}, {"AB", 0}};
  for (const auto& k : keys) EXPECT_EQ(k.vk, kes::ui::KeyCodeOf(k.name)) << k.name;
}

TEST(ViewLinesTest, ViewLinesReachAProgramWithAView) {
  kes::ui::ScriptDriver d;
  // View lines are accepted only after this call; the next test leaves it out and the same
  // %command fails.
  d.SetViewEvents(true);
  d.LoadText("%command 34017\n%rclick 1,2\n%drag 3,4\n%wheel -120\n%key F2\n10,20\n");
  kes::ui::Input in = d.NextInput("Command:");
  EXPECT_EQ(InputKind::Command, in.kind);
  EXPECT_EQ(34017, in.id);
  in = d.NextInput("");
  ASSERT_EQ(InputKind::Mouse, in.kind);
  EXPECT_EQ(MouseAction::RightClick, in.mouse);
  EXPECT_DOUBLE_EQ(1, in.x);
  EXPECT_DOUBLE_EQ(2, in.y);
  in = d.NextInput("");
  EXPECT_EQ(MouseAction::Drag, in.mouse);
  EXPECT_DOUBLE_EQ(4, in.y);
  in = d.NextInput("");
  EXPECT_EQ(MouseAction::Wheel, in.mouse);
  EXPECT_EQ(-120, in.delta);
  // A wheel line carries a delta and no position, unlike the mouse lines before it.
  EXPECT_FALSE(in.hasPoint);
  in = d.NextInput("");
  EXPECT_EQ(InputKind::Key, in.kind);
  EXPECT_EQ((unsigned)VK_F1 + 1, in.key);
  in = d.NextInput("");
  EXPECT_EQ(InputKind::Text, in.kind);  // the program decides that a point is a click
  // Finish gives 0 here because each line was consumed and none failed.
  EXPECT_EQ(0, d.Finish());
}

TEST(ViewLinesTest, ViewLinesFailWhereNoViewTakesThem) {
  kes::ui::ScriptDriver d;
  d.LoadText("%command 34017\nLINE\n");
  // The refused %command is passed over, so this one call already returns the text of the line
  // after it.
  kes::ui::Input in = d.NextInput("Command:");
  EXPECT_EQ(InputKind::Text, in.kind);
  EXPECT_TRUE(d.Failed());
}

// A program whose only view input is a jig's drag takes "%move" and still fails the rest.
TEST(ViewLinesTest, WithMotionOnlyOtherViewLinesStillFail) {
  for (const char* other : {"%rclick 1,2", "%key F2", "%command 34017", "%wheel 120"}) {
    kes::ui::ScriptDriver d;
    d.SetViewEvents(true);
    d.SetMotionOnly(true);
    // The accepted %move comes first, which shows that the failure seen later belongs to the other
    // line alone.
    d.LoadText(std::string("%move 3,4\n") + other + "\nLINE\n");
    kes::ui::Input in = d.NextInput("");
    EXPECT_EQ(InputKind::Mouse, in.kind) << other;
    EXPECT_FALSE(d.Failed()) << other;
    in = d.NextInput("Command:");
    EXPECT_EQ(InputKind::Text, in.kind) << other;
    EXPECT_TRUE(d.Failed()) << other;
  }
}

TEST(ViewLinesTest, MalformedOrUnusedViewLinesFailTheRun) {
  kes::ui::ScriptDriver bad;
  bad.SetViewEvents(true);
  // "up" is not a number, so the line fails, yet ZOOM still arrives as text.
  bad.LoadText("%wheel up\nZOOM\n");
  EXPECT_EQ(InputKind::Text, bad.NextInput("").kind);
  EXPECT_NE(0, bad.Finish());
  kes::ui::ScriptDriver unused;
  unused.SetViewEvents(true);
  unused.LoadText("%rclick 1,1\n");
  // Nothing asked for input, so the %rclick is left over, and a leftover line counts as a failure.
  EXPECT_NE(0, unused.Finish());
}

using kes::ui::DlgItemKind;
const kes::ui::DlgItemTemplate kPanelItems[] = {
    {1001, DlgItemKind::Edit, nullptr, 0, 10, 10, 50, 12, nullptr},
    {1002, DlgItemKind::AutoCheckBox, "Keep", 0, 10, 26, 50, 10, nullptr},
};
// Both panels use the same control ids, so a line sent to the wrong panel would find a control
// there and show up in that panel's change count.
const kes::ui::DlgTemplate kPanelA = {9301, "Panel A", 100, 50, kPanelItems, std::size(kPanelItems), "MS Shell Dlg", 8, WS_VISIBLE};
const kes::ui::DlgTemplate kPanelB = {9302, "Panel B", 100, 50, kPanelItems, std::size(kPanelItems), "MS Shell Dlg", 8, WS_VISIBLE};

// A modeless panel that counts the changes of its edit.
class CPanel : public CDialog {
 public:
  int changes = 0;
 protected:
  afx_msg void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanel, CDialog)
  ON_EN_CHANGE(1001, OnChange)
END_MESSAGE_MAP()

TEST(ViewLinesTest, DialogLinesActOnModelessDialogsWhileInputGoesOn) {
  kes::ui::RegisterDialogTemplate(kPanelA);
  kes::ui::RegisterDialogTemplate(kPanelB);
  CPanel a, b;
  ASSERT_TRUE(a.Create(9301));
  kes::ui::ScriptDriver d;
  kes::ui::UiDriver* prev = kes::ui::SetDriver(&d);
  // Without %dialog the lines go to the most recently opened panel.
  d.LoadText("%set 1001 0.5\nLINE\n");
  // The %set has no input of its own to return; it is carried out inside this call before LINE
  // comes back.
  EXPECT_EQ("LINE", d.NextInput("Command:").text);
  EXPECT_FALSE(d.Failed());
  CString t;
  a.GetDlgItemText(1001, t);
  EXPECT_STREQ("0.5", t);
  EXPECT_EQ(1, a.changes);
  ASSERT_TRUE(b.Create(9302));
  d.LoadText("%dialog 9301\n%set 1001 7\n%check 1002\nLINE\n");
  EXPECT_EQ("LINE", d.NextInput("Command:").text);
  EXPECT_FALSE(d.Failed());
  a.GetDlgItemText(1001, t);
  EXPECT_STREQ("7", t);
  EXPECT_EQ(BST_CHECKED, a.IsDlgButtonChecked(1002));
  // Panel B was opened last and would have been the default target, so its zero count proves that
  // %dialog 9301 decided.
  EXPECT_EQ(0, b.changes);
  // A chosen panel that closes is not silently replaced by another one.
  a.ShowWindow(SW_HIDE);
  // The choice of 9301 outlives the earlier script text. With panel A hidden the line fails
  // instead of falling through to panel B, which is still open.
  d.LoadText("%set 1001 8\nLINE\n");
  d.NextInput("Command:");
  EXPECT_TRUE(d.Failed());
  EXPECT_EQ(0, b.changes);
  kes::ui::SetDriver(prev);
}

TEST(ViewLinesTest, WhileAModalDialogIsOpenOnlyItTakesDialogLines) {
  kes::ui::RegisterDialogTemplate(kPanelA);
  kes::ui::RegisterDialogTemplate(kPanelB);
  CPanel modeless;
  ASSERT_TRUE(modeless.Create(9302));
  kes::ui::ScriptDriver d;
  kes::ui::UiDriver* prev = kes::ui::SetDriver(&d);
  // Naming the modal dialog itself is allowed, and %click 1 presses IDOK, which ends DoModal.
  d.LoadText("%dialog 9301\n%set 1001 3\n%click 1\n");
  EXPECT_EQ(IDOK, CDialog(9301).DoModal());
  EXPECT_FALSE(d.Failed());
  // Dialog 9302 is open as well, but only as a modeless window behind the modal one, so choosing
  // it fails.
  d.LoadText("%dialog 9302\n%click 2\n");
  EXPECT_EQ(IDCANCEL, CDialog(9301).DoModal());
  EXPECT_TRUE(d.Failed());  // the modeless one cannot be reached past the modal one
  kes::ui::SetDriver(prev);
}

// A modeless panel whose OK destroys it, as a command's panel whose OK ends the command.
class CClosingPanel : public CDialog {
 protected:
  // The base class's OnOK would only end a modal loop and hide the window; a modeless dialog has
  // to destroy its window itself.
  void OnOK() override { DestroyWindow(); }
};

TEST(ViewLinesTest, AModelessPanelThatClosesOnItsOwnButtonLeavesTheScriptGoingOn) {
  kes::ui::RegisterDialogTemplate(kPanelA);
  CClosingPanel panel;
  ASSERT_TRUE(panel.Create(9301));
  kes::ui::ScriptDriver d;
  kes::ui::UiDriver* prev = kes::ui::SetDriver(&d);
  d.LoadText("%dialog 9301\n%click 1\nLINE\n");
  EXPECT_EQ("LINE", d.NextInput("Command:").text);
  EXPECT_FALSE(d.Failed());
  // The click destroyed the window while the driver was still working through the script, and LINE
  // was delivered all the same.
  EXPECT_EQ(panel.GetSafeHwnd(), nullptr);
  EXPECT_NE(d.LogText().find("dialog 9301: %click 1"), std::string::npos) << d.LogText();
  kes::ui::SetDriver(prev);
}

TEST(ViewLinesTest, DialogLineForADialogThatIsNotOpenFails) {
  kes::ui::ScriptDriver d;
  d.LoadText("%dialog 9399\nLINE\n");
  d.NextInput("Command:");
  EXPECT_TRUE(d.Failed());
  // With no dialog open and none chosen, a bare %set has no target and fails too.
  kes::ui::ScriptDriver none;
  none.LoadText("%set 1001 1\nLINE\n");
  none.NextInput("Command:");
  EXPECT_TRUE(none.Failed());
}

}  // namespace

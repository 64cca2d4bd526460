// The keyboard and modal dialogs on a display without a window manager: a dialog takes the
// keyboard when it is shown and gives it back when it closes, so that what a user types goes to
// it wherever the pointer rests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/tests/DesktopFixture.h"

using kes::testing::WaitProgram;
using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

constexpr int kField = 310, kOpenInner = 311;
const DlgItemTemplate kItems[] = {
    {kField, DlgItemKind::Edit, nullptr, WS_TABSTOP, 10, 8, 80, 12, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "OK", WS_TABSTOP, 30, 40, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "Cancel", WS_TABSTOP, 90, 40, 50, 14, nullptr},
};
const DlgTemplate kOuter = {9441, "Outer dialog", 160, 64, kItems, std::size(kItems)};
const DlgTemplate kInner = {9442, "Inner dialog", 160, 64, kItems, std::size(kItems)};

// A dialog with one field; the outer one opens the inner one as soon as it is up.
class CFieldDlg : public CDialog {
 public:
  explicit CFieldDlg(UINT id, CFieldDlg* inner = nullptr) : CDialog(id), m_inner(inner) {}
  std::string typed;  // the field's text when OK was pressed

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (m_inner) PostMessage(WM_COMMAND, kOpenInner, 0);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kOpenInner && m_inner) {
      m_inner->DoModal();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString s;
    GetDlgItemText(kField, s);
    typed = s.GetString();
    EndDialog(IDOK);
  }

 private:
  CFieldDlg* m_inner;
};

class DialogFocusDesktopTest : public DesktopFixture {
 protected:
  DialogFocusDesktopTest() : DesktopFixture(kOuter) { kes::ui::RegisterDialogTemplate(kInner); }
};

// The user's step that waits until no window of this name is shown any more.
std::vector<std::string> Gone(const std::string& pattern) {
  return {"sh", "-c", "while xdotool search --onlyvisible --name '" + pattern + "' >/dev/null 2>&1; do sleep 0.02; done"};
}

// The pointer rests at the screen's corner, over no window: "7" and Enter go to the inner
// dialog, which closes; "3" and Enter then go to the outer one.
TEST_F(DialogFocusDesktopTest, TheShownDialogTakesTheKeysAndGivesThemBackWhenItCloses) {
  CFieldDlg inner(9442);
  CFieldDlg outer(9441, &inner);
  auto shown = [](const std::string& pattern) {
    return std::vector<std::string>{"xdotool", "search", "--sync", "--onlyvisible", "--name", pattern};
  };
  pid_t user = User({{"xdotool", "mousemove", "1", "1"}, shown("^Outer dialog$"), shown("^Inner dialog$"),
                     {"xdotool", "type", "--delay", "20", "7"}, {"xdotool", "key", "Return"}, Gone("^Inner dialog$"),
                     {"xdotool", "type", "--delay", "20", "3"}, {"xdotool", "key", "Return"}});
  ASSERT_GT(user, 0);
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  EXPECT_EQ(inner.typed, "7");
  EXPECT_EQ(outer.typed, "3");
}

}  // namespace

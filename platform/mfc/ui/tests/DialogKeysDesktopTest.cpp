// A dialog worked by the keyboard alone on a display: Tab and Shift+Tab through the tab stops
// (into a radio group at its checked button), the arrows within the radio group checking the
// button reached, Space pressing the focused button or toggling the check box, and Alt with a
// caption's "&" letter acting on its control (a label's letter moves to the control after it).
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

constexpr int kNone = 501, kLeft = 502, kRight = 503, kPause = 504, kField = 505, kApply = 506;
// Tab order: the radio group, the check box, the field, Apply, OK, Cancel.
const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::GroupBox, "Side", 0, 4, 2, 170, 26, nullptr},
    {kNone, DlgItemKind::AutoRadioButton, "&None", WS_GROUP | WS_TABSTOP, 10, 12, 50, 10, nullptr},
    {kLeft, DlgItemKind::AutoRadioButton, "&Left", 0, 64, 12, 50, 10, nullptr},
    {kRight, DlgItemKind::AutoRadioButton, "&Right", 0, 118, 12, 50, 10, nullptr},
    {kPause, DlgItemKind::AutoCheckBox, "&Pause", WS_GROUP, 10, 34, 60, 10, nullptr},
    {-1, DlgItemKind::Label, "Na&me:", 0, 10, 50, 30, 10, nullptr},
    {kField, DlgItemKind::Edit, nullptr, 0, 44, 48, 60, 12, nullptr},
    {kApply, DlgItemKind::PushButton, "&Apply", 0, 110, 48, 50, 14, nullptr},
    {IDOK, DlgItemKind::DefPushButton, "确定(&O)", 0, 30, 70, 50, 14, nullptr},
    {IDCANCEL, DlgItemKind::PushButton, "取消(&C)", 0, 90, 70, 50, 14, nullptr},
};
const DlgTemplate kDialog = {9451, "Keys dialog", 180, 90, kItems, std::size(kItems)};

// Starts with None checked and the field focused; notes what the dialog held when it ended.
class CKeysDlg : public CDialog {
 public:
  CKeysDlg() : CDialog(9451) {}
  int side = 0, pause = -1, applied = 0;
  std::string name;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CheckRadioButton(kNone, kRight, kNone);
    GetDlgItem(kField)->SetFocus();
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kApply && HIWORD(wParam) == BN_CLICKED) ++applied;
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      side = GetCheckedRadioButton(kNone, kRight);
      pause = IsDlgButtonChecked(kPause);
      CString s;
      GetDlgItemText(kField, s);
      name = s.GetString();
    }
    return CDialog::OnCommand(wParam, lParam);
  }
};

struct KeysCase {
  const char* what;
  std::vector<std::string> keys;  // xdotool key names, pressed one after another
  int ended, side, pause, applied;
  const char* name;
};

const KeysCase kCases[] = {
    {"Shift+Tab twice reaches the checked radio button, Right checks the next", {"shift+Tab", "shift+Tab", "Right", "Return"}, IDOK, kLeft, 0, 0, ""},
    {"Down moves on and wraps round the group", {"shift+Tab", "shift+Tab", "Down", "Down", "Down", "Down", "Return"}, IDOK, kLeft, 0, 0, ""},
    {"Up from the second goes back to the first", {"shift+Tab", "shift+Tab", "Right", "Up", "Return"}, IDOK, kNone, 0, 0, ""},
    {"Space toggles the check box", {"shift+Tab", "space", "Return"}, IDOK, kNone, 1, 0, ""},
    {"Space twice clears it again", {"shift+Tab", "space", "space", "Return"}, IDOK, kNone, 0, 0, ""},
    {"Tab goes round every stop into the group at its checked button",
     {"shift+Tab", "shift+Tab", "Right", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Return"}, IDOK, kRight, 0, 0, ""},
    {"Left from the first goes to the last", {"shift+Tab", "shift+Tab", "Left", "Return"}, IDOK, kRight, 0, 0, ""},
    {"Space presses the focused push button", {"Tab", "space", "space", "Return"}, IDOK, kNone, 0, 2, ""},
    {"Space on Cancel cancels", {"Tab", "Tab", "Tab", "space"}, IDCANCEL, kNone, 0, 0, ""},
    {"Alt and a button's letter presses it", {"alt+a", "alt+c"}, IDCANCEL, kNone, 0, 1, ""},
    {"Alt and a radio button's letter checks it", {"alt+r", "Return"}, IDOK, kRight, 0, 0, ""},
    {"Alt and the check box's letter toggles it", {"alt+p", "Return"}, IDOK, kNone, 1, 0, ""},
    {"Alt and a label's letter moves to the field after it", {"alt+l", "alt+m", "7", "alt+o"}, IDOK, kLeft, 0, 0, "7"},
};

class DialogKeysDesktopTest : public DesktopFixture {
 protected:
  DialogKeysDesktopTest() : DesktopFixture(kDialog) {}
};

TEST_F(DialogKeysDesktopTest, KeysMoveTheFocusAndActOnButtonsRadioButtonsAndCheckBoxes) {
  for (const KeysCase& c : kCases) {
    SCOPED_TRACE(c.what);
    CKeysDlg dlg;
    std::vector<std::string> keys = {"xdotool", "key", "--delay", "40"};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    // The pointer rests over no window; the keys go once the dialog is shown.
    pid_t user = User({{"xdotool", "mousemove", "1", "1"},
                       {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Keys dialog$"},
                       keys});
    ASSERT_GT(user, 0);
    EXPECT_EQ(dlg.DoModal(), c.ended);
    EXPECT_EQ(dlg.side, c.side);
    EXPECT_EQ(dlg.pause, c.pause);
    EXPECT_EQ(dlg.applied, c.applied);
    EXPECT_EQ(dlg.name, c.name);
    EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  }
}

}  // namespace

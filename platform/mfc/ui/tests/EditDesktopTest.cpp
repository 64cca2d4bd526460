// Edit fields on a virtual display: a scripted user clicks into a field and types, and text
// moves through the display's clipboard between this program and another one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/Fonts.h"
#include "platform/mfc/ui/X11Driver.h"
#include "platform/mfc/ui/tests/DesktopFixture.h"
#include "platform/mfc/ui/tests/XvfbServer.h"
#include "platform/mfc/ui/ui.h"
// Last: the X headers' macros.
#include "platform/mfc/ui/XSelections.h"

using kes::testing::WaitProgram;
using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;

namespace {

constexpr int kField = 310;
const DlgItemTemplate kItems[] = {
    {-1, DlgItemKind::Label, "脉宽:", 0, 10, 10, 40, 10, nullptr},
    {kField, DlgItemKind::Edit, "30", WS_TABSTOP, 60, 8, 80, 12, nullptr},
    {1, DlgItemKind::DefPushButton, "确定", 0, 30, 40, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 90, 40, 50, 14, nullptr},
};
const DlgTemplate kDialog = {9411, "Pulse dialog", 160, 64, kItems, std::size(kItems)};

class CPulseDlg : public CDialog {
 public:
  CPulseDlg() : CDialog(9411) {}
  std::string typed;  // the field's text when OK was pressed

 protected:
  void OnOK() override {
    CString s;
    GetDlgItemText(kField, s);
    typed = s.GetString();
    EndDialog(IDOK);
  }
};

// A dialog-pixel point in the field, x pixels right of the end of its first n bytes of text as
// the field measures them.
POINT InField(CWnd& field, const std::string& text, int extra) {
  CClientDC dc(&field);
  int w = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
  CRect r;
  field.GetWindowRect(&r);
  field.GetParent()->ScreenToClient(&r);
  return {r.left + 3 + w + extra, r.top + r.Height() / 2};
}

class EditDesktopTest : public DesktopFixture {
 protected:
  EditDesktopTest() : DesktopFixture(kDialog) {}
};

// The pulse width field holds "30": a click right of it and a typed 5 give 305 (the caret goes
// where the click is, not to the start of the text).
TEST_F(EditDesktopTest, AClickRightOfTheTextPutsTheTypedDigitAfterIt) {
  CPulseDlg dlg;
  // The dialog is made by DoModal; the point is measured from the template's place and font.
  CPulseDlg probe;
  ASSERT_TRUE(probe.Create(9411, nullptr));
  POINT pt = InField(*probe.GetDlgItem(kField), "30", 4);
  probe.DestroyWindow();
  pid_t user = User({kes::testing::PointAt("^Pulse dialog$", static_cast<int>(pt.x), static_cast<int>(pt.y)),
                     {"xdotool", "click", "1"},
                     {"xdotool", "type", "--delay", "20", "5"},
                     {"xdotool", "key", "Return"}});
  ASSERT_GT(user, 0);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.typed, "305");
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
}

// Reads what a pipe has within the patience: up to its end, or at most max bytes.
std::string ReadAll(int fd, size_t max = 4096) {
  std::string out;
  char buf[256];
  while (out.size() < max) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kes::testing::kPatienceMs) <= 0) break;
    ssize_t n = read(fd, buf, std::min(sizeof buf, max - out.size()));
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// Another program holds the clipboard: Ctrl+V in the field takes its text; Ctrl+A, Ctrl+C in
// the field then hand the edited text back to it through the display.
TEST_F(EditDesktopTest, CopyAndPasteBetweenTwoProgramsThroughTheClipboard) {
  int ready[2], result[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(result), 0);
  const std::string display = xvfb.Display();
  pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // The other program: a connection and a clipboard of its own. It holds "脉宽119" until
    // another takes the clipboard, then asks the new owner for its text and primary selection.
    close(ready[0]);
    close(result[0]);
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy) _exit(2);
    kes::ui::XSelections sel(dpy);
    sel.Own(kes::ui::ClipboardKind::Clipboard, "脉宽119");
    XSync(dpy, False);
    if (write(ready[1], "r", 1) != 1) _exit(3);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kes::testing::kPatienceMs);
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(dpy) > 0) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        bool lost = ev.type == SelectionClear;
        sel.Handle(ev);
        if (!lost) continue;
        std::string got, primary;
        bool ok = sel.Fetch(kes::ui::ClipboardKind::Clipboard, got) && sel.Fetch(kes::ui::ClipboardKind::Primary, primary);
        got += "|" + primary;
        if (!ok || write(result[1], got.data(), got.size()) != static_cast<ssize_t>(got.size())) _exit(4);
        _exit(0);
      }
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      poll(&p, 1, 50);
    }
    _exit(5);
  }
  close(ready[1]);
  close(result[1]);
  ASSERT_EQ(ReadAll(ready[0], 1), "r");

  CPulseDlg dlg;
  ASSERT_TRUE(dlg.Create(9411, nullptr));
  dlg.SetDlgItemText(kField, "");
  dlg.ShowWindow(SW_SHOW);
  POINT pt = InField(*dlg.GetDlgItem(kField), "", 2);
  pid_t user = User({kes::testing::PointAt("^Pulse dialog$", static_cast<int>(pt.x), static_cast<int>(pt.y)),
                     {"xdotool", "click", "1"},
                     {"xdotool", "key", "ctrl+v", "End"},
                     {"xdotool", "type", "--delay", "20", "5"},
                     {"xdotool", "key", "ctrl+a", "ctrl+c"}});
  ASSERT_GT(user, 0);
  // This program answers the other's request while it pumps; the other ends once it has the text.
  int status = -1;
  EXPECT_TRUE(PumpUntil([&] {
    int st = 0;
    if (waitpid(other, &st, WNOHANG) != other) return false;
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return true;
  }));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadAll(result[0]), "脉宽1195|脉宽1195");  // the clipboard, and Ctrl+A's primary selection
  CString s;
  dlg.GetDlgItemText(kField, s);
  EXPECT_EQ(std::string(s.GetString()), "脉宽1195");
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  if (status < 0) WaitProgram(other, 0);
  close(ready[0]);
  close(result[0]);
  dlg.DestroyWindow();
}

// The command line below the main window edits as a field does: a click between two letters
// puts the caret there, Ctrl+A, Ctrl+C, End and Ctrl+V copy the line onto its own end, and
// Chinese typed comes in whole.
TEST_F(EditDesktopTest, TheCommandLineEditsAsAField) {
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, "KesTestMain", "Desktop line", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                            nullptr, 0));
  driver.SetMainWindow(main.m_hWnd);
  driver.Pump(0);
  // The prompt line is drawn in the command line's font after the prompt.
  LOGFONT lf{};
  lf.lfHeight = -13;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans Mono");
  kes::ui::ResolvedFont font = kes::ui::ResolveFont(lf);
  int x = 6 + static_cast<int>(kes::ui::MeasureText(font, "Command: CIR")) + 1;
  int y = 300 + 3 + 5 * 18 + 9;
  pid_t user = User({kes::testing::PointAt("^Desktop line$", 20, 20),
                     {"xdotool", "type", "--delay", "20", "CIRCLE"},
                     kes::testing::PointAt("^Desktop line$", x, y),
                     {"xdotool", "click", "1"},
                     {"xdotool", "type", "--delay", "20", "X"},
                     {"xdotool", "key", "Return"},
                     {"xdotool", "type", "--delay", "20", "LINE"},
                     {"xdotool", "key", "ctrl+a", "ctrl+c", "End", "space", "ctrl+v", "Return"},
                     // xdotool lends a character beyond the keyboard a spare key and takes it
                     // back after half the delay: the program must read the key meanwhile, which
                     // on a busy machine takes longer than typing's usual pace.
                     {"xdotool", "type", "--delay", "400", "直线"},
                     {"xdotool", "key", "Return"}});
  ASSERT_GT(user, 0);
  kes::ui::Input in = NextInput("\nCommand: ");
  EXPECT_EQ(in.kind, kes::ui::InputKind::Text);
  EXPECT_EQ(in.text, "CIRXCLE");
  in = NextInput("\nCommand: ");
  EXPECT_EQ(in.text, "LINE LINE");
  // Chinese comes through the input method as text.
  in = NextInput("\nCommand: ");
  EXPECT_EQ(in.text, "直线");
  EXPECT_EQ(WaitProgram(user, kes::testing::kPatienceMs), 0);
  main.DestroyWindow();
}

}  // namespace

// Modal dialogs driven by the test driver: data exchange, validation messages, notifications.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>
#include <string>
#include <iterator>
#include <fstream>
#include <filesystem>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TestDriver.h"

using kes::ui::DlgItemKind;
using kes::ui::DlgItemTemplate;
using kes::ui::DlgTemplate;
using kes::ui::TestDriver;

namespace {

// A compensation dialog in the shape of the system's path dialogs: a radio group, a bounded
// double, a plain int, a drop list with items from the template, OK and Cancel.
const DlgItemTemplate kOffsetItems[] = {
    {203, DlgItemKind::AutoRadioButton, "无偏移", WS_GROUP, 10, 10, 60, 10, nullptr},
    {201, DlgItemKind::AutoRadioButton, "左偏移", 0, 10, 22, 60, 10, nullptr},
    {202, DlgItemKind::AutoRadioButton, "右偏移", 0, 10, 34, 60, 10, nullptr},
    {-1, DlgItemKind::Label, "请输入补偿值:", WS_GROUP, 80, 10, 60, 10, nullptr},
    {216, DlgItemKind::Edit, nullptr, 0, 140, 8, 50, 12, nullptr},
    {283, DlgItemKind::Edit, nullptr, 0, 140, 24, 50, 12, nullptr},
    {286, DlgItemKind::DropList, nullptr, 0, 140, 40, 50, 60, "0\n1\n2\n3\n4\n5\n6"},
    {1, DlgItemKind::DefPushButton, "确定", 0, 40, 80, 50, 14, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 100, 80, 50, 14, nullptr},
};
const DlgTemplate kOffsetDialog = {9204, "一次加工轨迹", 200, 100, kOffsetItems, std::size(kOffsetItems)};

class COffsetDlg : public CDialog {
 public:
  COffsetDlg() : CDialog(9204) {}
  int m_nSide = 0;
  double m_doOffset = 0.1;
  int m_nInterval = 6;
  int m_nTubes = 3;
  int m_nChanges = 0;      // EN_CHANGE of 216 seen
  int m_nSelChanges = 0;   // CBN_SELCHANGE of 286 seen
  int m_nOkWrites = 0;     // the OK handler got past validation
  double m_doWritten = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Radio(pDX, 203, m_nSide);
    DDX_Text(pDX, 216, m_doOffset);
    DDV_MinMaxDouble(pDX, m_doOffset, 0.0, 10.0);
    DDX_Text(pDX, 283, m_nInterval);
    DDX_CBIndex(pDX, 286, m_nTubes);
  }
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    ++m_nOkWrites;
    m_doWritten = m_doOffset;
    EndDialog(IDOK);
  }
  afx_msg void OnChangeOffset() { ++m_nChanges; }
  afx_msg void OnSelTubes() { ++m_nSelChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COffsetDlg, CDialog)
  ON_EN_CHANGE(216, OnChangeOffset)
  ON_CBN_SELCHANGE(286, OnSelTubes)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { kes::ui::RegisterDialogTemplate(kOffsetDialog); }
  TestDriver driver;
};

TEST_F(DialogTest, OutOfRangeDoubleKeepsTheDialogOpenWithTheLibraryMessage) {
  COffsetDlg dlg;
  driver.Push("%set 216 12");
  driver.Push("%click 1");
  bool openAfterFirstOk = false;
  HWND focusAfterFirstOk = nullptr;
  CString textAfterFirstOk;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    openAfterFirstOk = d.IsOpen();
    focusAfterFirstOk = ::GetFocus();
    dlg.GetDlgItemText(216, textAfterFirstOk);
  });
  driver.Push("%set 216 5");
  driver.Push("%click 1");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_TRUE(openAfterFirstOk);
  EXPECT_EQ(CString("12"), textAfterFirstOk);
  EXPECT_NE(nullptr, focusAfterFirstOk);  // the focus went to the failing edit (checked below by id)
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter a number between 0 and 10.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(1, dlg.m_nOkWrites);  // the first OK wrote nothing
  EXPECT_DOUBLE_EQ(5.0, dlg.m_doWritten);
  EXPECT_DOUBLE_EQ(5.0, dlg.m_doOffset);
  EXPECT_EQ(0, driver.Finish());
}

TEST_F(DialogTest, FailedExchangePutsTheFocusOnTheControlAndSelectsItsText) {
  COffsetDlg dlg;
  int focusId = 0;
  DWORD sel = 0;
  driver.Push("%set 216 abc");
  driver.Push("%click 1");
  driver.OnDialog([&](kes::ui::DialogAccess&) {
    focusId = ::GetDlgCtrlID(::GetFocus());
    sel = static_cast<CEdit*>(dlg.GetDlgItem(216))->GetSel();
  });
  driver.Push("%click 2");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(216, focusId);
  EXPECT_EQ(MAKELONG(0, 3), (LONG)sel);
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter a number.", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(0, dlg.m_nOkWrites);
}

TEST_F(DialogTest, ExchangeStopsAtTheFirstFailure) {
  COffsetDlg dlg;
  driver.Push("%set 216 20");   // fails the range check
  driver.Push("%set 283 x");    // would fail too, but is never reached
  driver.Push("%click 1");
  driver.Push("%click 2");
  dlg.DoModal();
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("Please enter a number between 0 and 10.", driver.MessageBoxTexts()[0]);
}

TEST_F(DialogTest, OpeningShowsTheMembersInTheLibrarysFormats) {
  COffsetDlg dlg;
  dlg.m_nSide = 2;
  dlg.m_doOffset = 0.1;
  dlg.m_nTubes = -1;
  std::vector<kes::ui::ControlInfo> seen;
  driver.OnDialog([&](kes::ui::DialogAccess& d) { seen = d.Controls(); });
  driver.Push("%click 2");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  auto find = [&](int id) {
    for (auto& c : seen)
      if (c.id == id) return c;
    return kes::ui::ControlInfo{};
  };
  EXPECT_EQ("0.1", find(216).value);
  EXPECT_EQ("6", find(283).value);
  EXPECT_EQ("checked", find(202).value);
  EXPECT_EQ("unchecked", find(203).value);
  EXPECT_EQ("", find(286).value);  // -1: no selection
  EXPECT_EQ(7u, find(286).items.size());
  // Cancel leaves the members as they were.
  EXPECT_EQ(2, dlg.m_nSide);
  EXPECT_EQ(-1, dlg.m_nTubes);
}

TEST_F(DialogTest, RadioAndDropListReadBackAsIndexes) {
  COffsetDlg dlg;
  dlg.m_nSide = -1;  // no radio checked
  driver.Push("%check 201");
  driver.Push("%select 286 =4");
  driver.Push("%click 1");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_nSide);
  EXPECT_EQ(4, dlg.m_nTubes);
  EXPECT_EQ(1, dlg.m_nSelChanges);  // a user's pick notifies
}

TEST_F(DialogTest, NoRadioCheckedGivesMinusOne) {
  COffsetDlg dlg;
  dlg.m_nSide = -1;
  driver.Push("%click 1");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(-1, dlg.m_nSide);
  EXPECT_EQ(3, dlg.m_nTubes);
}

TEST_F(DialogTest, NotificationsFollowWindowsRules) {
  COffsetDlg dlg;
  int afterInit = -1, afterSame = -1, afterNew = -1, selAfterSetCurSel = -1;
  driver.OnDialog([&](kes::ui::DialogAccess&) {
    afterInit = dlg.m_nChanges;                   // UpdateData(FALSE) at opening ran no handler
    dlg.SetDlgItemText(216, "0.1");               // the same text: nothing
    afterSame = dlg.m_nChanges;
    dlg.GetDlgItem(216)->SetWindowText("0.25");   // a new text: EN_CHANGE
    afterNew = dlg.m_nChanges;
    static_cast<CComboBox*>(dlg.GetDlgItem(286))->SetCurSel(5);  // nothing
    selAfterSetCurSel = dlg.m_nSelChanges;
  });
  driver.Push("%click 2");
  dlg.DoModal();
  EXPECT_EQ(0, afterInit);
  EXPECT_EQ(0, afterSame);
  EXPECT_EQ(1, afterNew);
  EXPECT_EQ(0, selAfterSetCurSel);
}

TEST_F(DialogTest, UnansweredDialogTakesItsDefaultButtonAndSaysSo) {
  COffsetDlg dlg;
  driver.Push("LINE");  // the next input is for the command line, not for the dialog
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_NE(std::string::npos, driver.LogText().find("not answered"));
  EXPECT_EQ(kes::ui::InputKind::Text, driver.NextInput("Command:").kind);
}

TEST_F(DialogTest, DefaultButtonThatFailsValidationFallsBackToCancel) {
  COffsetDlg dlg;
  dlg.m_doOffset = 99;  // out of range from the start: OK cannot close the dialog
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ(0, dlg.m_nOkWrites);
}

// Enter reaches a dialog whose default button is hidden as the OK command; a hidden button
// other than OK and Cancel cannot be clicked.
TEST_F(DialogTest, EnterReachesAHiddenDefaultButton) {
  static const DlgItemTemplate items[] = {
      {216, DlgItemKind::Edit, nullptr, 0, 10, 10, 50, 12, nullptr},
      {3, DlgItemKind::PushButton, "确定", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 10, 40, 50, 14, nullptr},
      {1, DlgItemKind::DefPushButton, "确定", WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 40, 50, 14, nullptr},
  };
  kes::ui::RegisterDialogTemplate({9205, "hidden", 200, 100, items, std::size(items)});
  CDialog dlg(9205);
  bool clickedHidden = true;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    std::string why;
    clickedHidden = d.Click(3, &why);
    d.Click(d.DefaultButton(), nullptr);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_FALSE(clickedHidden);
}

TEST_F(DialogTest, ActionOnAMissingOrDisabledControlFailsTheRun) {
  COffsetDlg dlg;
  driver.OnDialog([&](kes::ui::DialogAccess&) { dlg.GetDlgItem(283)->EnableWindow(FALSE); });
  driver.Push("%set 283 9");
  driver.Push("%click 777");
  driver.Push("%expect-dialog 1234");
  driver.Push("%click 2");
  dlg.DoModal();
  EXPECT_TRUE(driver.Failed());
  EXPECT_EQ(6, dlg.m_nInterval);
  EXPECT_EQ(1, driver.Finish());
}

TEST_F(DialogTest, MissingTemplateFailsDoModal) {
  CDialog dlg(4242);
  EXPECT_EQ(-1, dlg.DoModal());
}

// A dialog whose button opens a second modal dialog and a message box.
class COuterDlg : public CDialog {
 public:
  COuterDlg() : CDialog(9205) {}
  INT_PTR m_nInner = 0;
  int m_nAnswer = 0;
  double m_doInner = 0;

 protected:
  afx_msg void OnMore() {
    COffsetDlg inner;
    m_nInner = inner.DoModal();
    m_doInner = inner.m_doOffset;
    m_nAnswer = AfxMessageBox("覆盖吗?", MB_YESNO | MB_ICONQUESTION);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDlg, CDialog)
  ON_BN_CLICKED(300, OnMore)
END_MESSAGE_MAP()

const DlgItemTemplate kOuterItems[] = {
    {300, DlgItemKind::PushButton, "More", 0, 0, 0, 0, 0, nullptr},
    {1, DlgItemKind::DefPushButton, "OK", 0, 0, 0, 0, 0, nullptr},
};
const DlgTemplate kOuterDialog = {9205, "Outer", 0, 0, kOuterItems, std::size(kOuterItems)};

TEST_F(DialogTest, NestedDialogAndMessageBoxTakeTheLinesInOrder) {
  kes::ui::RegisterDialogTemplate(kOuterDialog);
  COuterDlg dlg;
  driver.LoadText("%expect-dialog 9205\n%click 300\n%expect-dialog 9204\n%set 216 2.5\n%click 1\n%answer no\n%expect-dialog 9205\n%click 1\n");
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(IDOK, dlg.m_nInner);
  EXPECT_DOUBLE_EQ(2.5, dlg.m_doInner);
  EXPECT_EQ(IDNO, dlg.m_nAnswer);
  EXPECT_FALSE(driver.Failed());
  EXPECT_EQ(0, driver.Finish());
}

// A timer-driven dialog: refreshes every 100 ms from its opening until it closes.
class CPollDlg : public CDialog {
 public:
  CPollDlg() : CDialog(9206) {}
  int m_nTicks = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(1, 100, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == 1) ++m_nTicks;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPollDlg, CDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

const DlgItemTemplate kPollItems[] = {{2, DlgItemKind::PushButton, "取消", 0, 0, 0, 0, 0, nullptr}};
const DlgTemplate kPollDialog = {9206, "选卡", 0, 0, kPollItems, std::size(kPollItems)};

TEST_F(DialogTest, TimerRunsWhileTheDialogIsOpenAndStopsWithIt) {
  kes::ui::RegisterDialogTemplate(kPollDialog);
  CPollDlg dlg;
  driver.Push("%wait 1000");
  driver.Push("%click 2");
  driver.Push("%wait 1000");  // after the dialog: its timer is gone
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_EQ(kes::ui::InputKind::End, driver.NextInput("Command:").kind);
  EXPECT_EQ(10, dlg.m_nTicks);
}

TEST_F(DialogTest, FileDialogTakesThePathAndAppendsTheDefaultExtension) {
  driver.Push("%file C:\\job");
  driver.Push("%file <cancel>");
  CFileDialog save(FALSE, "tsk", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Task (*.tsk)|*.tsk||");
  ASSERT_EQ(IDOK, save.DoModal());
  EXPECT_EQ(CString("C:\\job.tsk"), save.GetPathName());
  EXPECT_EQ(CString("job.tsk"), save.GetFileName());
  EXPECT_EQ(CString("tsk"), save.GetFileExt());
  EXPECT_EQ(CString("job"), save.GetFileTitle());
  CFileDialog open(TRUE);
  EXPECT_EQ(IDCANCEL, open.DoModal());
  CFileDialog plain(FALSE);  // unanswered, no initial name: cancelled
  EXPECT_EQ(IDCANCEL, plain.DoModal());
}

// Saving over a file that exists asks first where the program wants it (OFN_OVERWRITEPROMPT):
// Yes takes the path, No goes back to the file dialog (the next %file answers it again; none
// left cancels it). A new file, an open dialog and a save without the flag do not ask.
TEST_F(DialogTest, SavingOverAnExistingFileAsksFirstAndNoGoesBackToTheDialog) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("kes_overwrite_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string old = (dir / "old.tsk").string(), fresh = (dir / "new.tsk").string();
  std::ofstream(old) << "old";
  struct Case {
    std::vector<std::string> lines;
    bool open;
    DWORD flags;
    INT_PTR result;
    std::string path;  // chosen
    int asked;         // questions shown
  };
  const Case cases[] = {
      {{"%file " + old, "%answer yes"}, false, OFN_OVERWRITEPROMPT, IDOK, old, 1},
      {{"%file " + old, "%answer no", "%file " + fresh}, false, OFN_OVERWRITEPROMPT, IDOK, fresh, 1},
      {{"%file " + old, "%answer no"}, false, OFN_OVERWRITEPROMPT, IDCANCEL, "", 1},
      {{"%file " + fresh}, false, OFN_OVERWRITEPROMPT, IDOK, fresh, 0},
      {{"%file " + old}, false, OFN_HIDEREADONLY, IDOK, old, 0},
      {{"%file " + old}, true, OFN_OVERWRITEPROMPT, IDOK, old, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    TestDriver local;
    for (const std::string& line : c.lines) local.Push(line);
    CFileDialog dlg(c.open, "tsk", nullptr, c.flags, "Task (*.tsk)|*.tsk||");
    EXPECT_EQ(c.result, dlg.DoModal());
    if (c.result == IDOK) {
      EXPECT_EQ(CString(c.path.c_str()), dlg.GetPathName());
    }
    const std::string log = local.LogText();
    int asked = 0;
    for (size_t at = log.find("old.tsk already exists.\nDo you want to replace it?"); at != std::string::npos;
         at = log.find("old.tsk already exists.", at + 1))
      ++asked;
    EXPECT_EQ(c.asked, asked) << log;
    EXPECT_EQ(0, local.Finish()) << log;
  }
  std::ifstream in(old);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ("old", kept);
  std::filesystem::remove_all(dir);
}

}  // namespace

// A dialog that shows one of two child pages, as a tab dialog does: the driver sees and acts on
// the controls of the page in front (visible and enabled), never on those of the page behind.
namespace {
const DlgItemTemplate kPageItems[] = {
    {366, DlgItemKind::Edit, nullptr, 0, 0, 0, 0, 0, nullptr},
    {1, DlgItemKind::PushButton, "计算", 0, 0, 0, 0, 0, nullptr},
};
const DlgTemplate kPageA = {9301, nullptr, 0, 0, kPageItems, std::size(kPageItems), "MS Shell Dlg", 8, WS_CHILD};
const DlgTemplate kPageB = {9302, nullptr, 0, 0, kPageItems, std::size(kPageItems), "MS Shell Dlg", 8, WS_CHILD};
const DlgItemTemplate kHostItems[] = {{252, DlgItemKind::TabCtrl, nullptr, 0, 0, 0, 0, 0, nullptr}};
const DlgTemplate kHost = {9300, "host", 0, 0, kHostItems, std::size(kHostItems)};

class CPage : public CDialog {
 public:
  explicit CPage(UINT id) : CDialog(id) {}
  int m_nCalcs = 0;
  afx_msg void OnCalc() { ++m_nCalcs; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPage, CDialog)
  ON_BN_CLICKED(1, OnCalc)
END_MESSAGE_MAP()

class CHost : public CDialog {
 public:
  CHost() : CDialog(9300) {}
  CPage a{9301}, b{9302};
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    a.Create(9301, this);
    b.Create(9302, this);
    a.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_SHOWWINDOW);
    b.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW);
    b.EnableWindow(FALSE);
    return TRUE;
  }
};
}  // namespace

TEST(DialogPages, TheDriverReachesThePageInFrontOnly) {
  kes::ui::RegisterDialogTemplate(kPageA);
  kes::ui::RegisterDialogTemplate(kPageB);
  kes::ui::RegisterDialogTemplate(kHost);
  TestDriver driver;
  int edits = 0;
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    for (const auto& c : d.Controls()) edits += c.id == 366;
  });
  driver.Push("%set 366 5");
  driver.Push("%click 1");
  driver.Push("%click 2");
  CHost host;
  EXPECT_EQ(host.DoModal(), IDCANCEL);
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(host.a.m_nCalcs, 1);
  EXPECT_EQ(host.b.m_nCalcs, 0);
}

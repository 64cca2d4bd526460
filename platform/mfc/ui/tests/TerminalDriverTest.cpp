// The terminal driver on string streams: prompts, a dialog form edited by id, message boxes.
#include <gtest/gtest.h>

#include <sstream>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/TerminalDriver.h"

using kes::ui::DlgItemKind;

namespace {

// The tests give a TerminalDriver an input string stream as the user and read the screen back from
// an output stream. The first registers a template, installs the driver and runs a form whose
// fields are changed by control id until "ok" closes it, which moves the edits into the dialog's
// members. The second skips dialogs and asks for prompts and message boxes directly, down to the
// end of the input.
const kes::ui::DlgItemTemplate kItems[] = {
    {216, DlgItemKind::Edit, nullptr, 0, 0, 0, 0, 0, nullptr},
    {105, DlgItemKind::AutoCheckBox, "是否进行相交检测", 0, 0, 0, 0, 0, nullptr},
    {290, DlgItemKind::DropList, "丝速", 0, 0, 0, 0, 0, "0\n1\n2\n3"},
    {1, DlgItemKind::DefPushButton, "确定", 0, 0, 0, 0, 0, nullptr},
    {2, DlgItemKind::PushButton, "取消", 0, 0, 0, 0, 0, nullptr},
};
const kes::ui::DlgTemplate kDialog = {9400, "高级设置", 0, 0, kItems, std::size(kItems)};

class CFormDlg : public CDialog {
 public:
  CFormDlg() : CDialog(9400) {}
  CString m_str;
  int m_bCheck = 0;
  int m_nSpeed = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The ids have to match those in kItems, since they are the only link between a member and its
    // control.
    DDX_Text(pDX, 216, m_str);
    DDX_Check(pDX, 105, m_bCheck);
    DDX_CBIndex(pDX, 290, m_nSpeed);
  }
};

TEST(TerminalDriverTest, FormIsEditedByIdThenConfirmed) {
  kes::ui::RegisterDialogTemplate(kDialog);
  std::istringstream in("216 abc def\nbogus line\ncheck 105\nselect 290 2\nok\n");
  std::ostringstream out;
  kes::ui::TerminalDriver term(in, out);
  kes::ui::UiDriver* prev = kes::ui::SetDriver(&term);
  CFormDlg dlg;
  EXPECT_EQ(IDOK, dlg.DoModal());
  // The driver lives on this stack, so the previous one goes back before the test returns.
  kes::ui::SetDriver(prev);
  EXPECT_EQ(CString("abc def"), dlg.m_str);
  EXPECT_EQ(1, dlg.m_bCheck);
  EXPECT_EQ(2, dlg.m_nSpeed);
  std::string shown = out.str();
  EXPECT_NE(std::string::npos, shown.find("高级设置"));
  EXPECT_NE(std::string::npos, shown.find("105  check  \"是否进行相交检测\"  = unchecked"));
  EXPECT_NE(std::string::npos, shown.find("216  edit  = abc def"));
  EXPECT_NE(std::string::npos, shown.find("not understood"));
}

TEST(TerminalDriverTest, PromptsMessageBoxesAndEndOfInput) {
  std::istringstream in("LINE\n\nmaybe\nno\n");
  std::ostringstream out;
  kes::ui::TerminalDriver term(in, out);
  EXPECT_EQ("LINE", term.NextInput("Command: ").text);
  EXPECT_EQ(kes::ui::InputKind::Enter, term.NextInput("Next: ").kind);
  EXPECT_EQ(IDNO, term.ShowMessageBox({"Save?", "Horvik", MB_YESNO}));  // "maybe" is asked again
  EXPECT_EQ(IDYES, term.ShowMessageBox({"Again?", "Horvik", MB_YESNO}));  // end of input: default
  EXPECT_EQ(kes::ui::InputKind::End, term.NextInput("Command: ").kind);
  EXPECT_NE(std::string::npos, out.str().find("Command: "));
  EXPECT_NE(std::string::npos, out.str().find("(yes/no, Enter = yes)"));
}

}  // namespace

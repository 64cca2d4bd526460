// The desktop's own dialogs hold their texts: every label of a message box and of the file
// dialog, wrapped as it draws itself (at word breaks, in its font), fits inside its rectangle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/UiDriver.h"

namespace {

struct LabelSeen {
  std::string text;
  CSize room;    // the label's client size
  CSize needed;  // what its text takes wrapped at that width
};

// A driver that looks at each dialog it is to run, then closes it.
class LookingDriver : public kes::ui::UiDriver {
 public:
  std::vector<LabelSeen> labels;
  std::string focusedText;  // the text of the focused edit when the dialog ran
  DWORD focusedSel = 0;

  kes::ui::Input NextInput(const std::string&) override { return {kes::ui::InputKind::End, {}}; }
  void RunDialog(kes::ui::DialogAccess& dialog) override {
    CWnd* dlg = CWnd::FromHandle(dialog.Window());
    for (CWnd* c = dlg->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
      CString text;
      c->GetWindowText(text);
      if (!c->IsKindOf(RUNTIME_CLASS(CStatic)) || text.IsEmpty()) continue;
      CRect client;
      c->GetClientRect(&client);
      CClientDC dc(c);
      CRect need(0, 0, client.Width(), 0);
      dc.DrawText(text, text.GetLength(), &need, DT_CALCRECT | DT_WORDBREAK);
      labels.push_back({text.GetString(), client.Size(), need.Size()});
    }
    if (CWnd* f = CWnd::GetFocus()) {
      CString t;
      f->GetWindowText(t);
      focusedText = t.GetString();
      focusedSel = static_cast<DWORD>(f->SendMessage(EM_GETSEL));
    }
    dialog.ForceEnd(IDCANCEL);
  }
  int ShowMessageBox(const kes::ui::MessageBoxRequest& r) override { return kes::ui::RunMessageBoxWindow(r, "box"); }
  bool ShowFileDialog(const kes::ui::FileDialogRequest& r, std::string& path) override {
    return kes::ui::RunFileDialogWindow(r, path);
  }
  void Print(const std::string&) override {}
};

class LabelFitTest : public ::testing::Test {
 protected:
  void SetUp() override { previous = kes::ui::SetDriver(&driver); }
  void TearDown() override { kes::ui::SetDriver(previous); }
  void ExpectAllFit() {
    ASSERT_FALSE(driver.labels.empty());
    for (const LabelSeen& l : driver.labels) {
      EXPECT_LE(l.needed.cx, l.room.cx) << l.text;
      EXPECT_LE(l.needed.cy, l.room.cy) << l.text;
    }
  }
  LookingDriver driver;
  kes::ui::UiDriver* previous = nullptr;
};

TEST_F(LabelFitTest, MessageBoxLabelsHoldTheirWholeText) {
  const char* texts[] = {
      "Please enter a number between 0 and 10.",
      "The wire offset of the second pass is larger than the first pass offset; the part would be cut "
      "undersize. Check the technology table and the pass list before sending the program to the machine.",
      "请输入0到10之间的数。\n脉宽超出范围，请检查加工参数表中的脉宽和脉间设置，然后重新生成程序。",
      "Done.",
  };
  for (const char* t : texts) {
    driver.labels.clear();
    kes::ui::MessageBoxRequest r;
    r.text = t;
    r.type = MB_OK;
    kes::ui::Driver().ShowMessageBox(r);
    SCOPED_TRACE(t);
    ExpectAllFit();
    // A long text wraps rather than making the box wider than the screen's share of it.
    for (const LabelSeen& l : driver.labels) EXPECT_LE(l.room.cx, kes::ui::DluToPixels(400, true));
  }
}

TEST_F(LabelFitTest, FileDialogLabelsFitAndTheNameIsReadyToBeReplaced) {
  kes::ui::FileDialogRequest r;
  r.open = false;
  r.filter = "Drawings (*.ncp)|*.ncp||";
  r.fileName = "job_new.ncp";
  std::string path;
  EXPECT_FALSE(kes::ui::Driver().ShowFileDialog(r, path));
  bool sawTypes = false;
  for (const LabelSeen& l : driver.labels) sawTypes |= l.text == "Files of type:";
  EXPECT_TRUE(sawTypes);
  ExpectAllFit();
  // The name field has the focus with its whole text selected: a typed name replaces it.
  EXPECT_EQ(driver.focusedText, "job_new.ncp");
  EXPECT_EQ(driver.focusedSel, static_cast<DWORD>(MAKELONG(0, 11)));

  // A folder deeper than the label is wide shows its last folders after "...".
  const std::filesystem::path deep = std::filesystem::temp_directory_path() /
                                     ("kes_label_fit_" + std::to_string(getpid())) / "a_rather_long_folder_name" /
                                     "another_rather_long_folder_name" / "and_one_more_folder_name_to_be_sure" / "parts";
  std::filesystem::create_directories(deep);
  driver.labels.clear();
  r.fileName = (deep / "job_new.ncp").string();
  EXPECT_FALSE(kes::ui::Driver().ShowFileDialog(r, path));
  ExpectAllFit();
  bool sawFolder = false;
  for (const LabelSeen& l : driver.labels)
    if (l.text.rfind("...", 0) == 0) {
      sawFolder = true;
      EXPECT_NE(l.text.find("/parts"), std::string::npos) << l.text;
    }
  EXPECT_TRUE(sawFolder);
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("kes_label_fit_" + std::to_string(getpid())));
}

}  // namespace

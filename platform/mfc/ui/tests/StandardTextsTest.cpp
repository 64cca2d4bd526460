// The system's own texts in the language the program chose: message-box buttons and the data
// exchange's complaints; English unless chosen otherwise.
#include <gtest/gtest.h>

#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/TestDriver.h"
#include "platform/mfc/ui/ui.h"

namespace {

// The language is shared by the whole program, so each case sets it through this scope. The
// destructor goes back to English, not to the language before, so scopes must not be nested: the
// end of an inner one would leave the outer one in English.
struct LanguageScope {
  explicit LanguageScope(kes::ui::StdLanguage l) { kes::ui::SetStandardLanguage(l); }
  ~LanguageScope() { kes::ui::SetStandardLanguage(kes::ui::StdLanguage::English); }
};

TEST(StandardTextsTest, MessageBoxButtonsSpeakTheProgramsLanguage) {
  EXPECT_EQ(kes::ui::StdLanguage::English, kes::ui::StandardLanguage());
  const struct {
    kes::ui::StdLanguage language;
    UINT type;
    std::vector<std::string> captions;
  } cases[] = {
      {kes::ui::StdLanguage::English, MB_OK, {"OK"}},
      {kes::ui::StdLanguage::English, MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}},
      {kes::ui::StdLanguage::Chinese, MB_OK, {"确定"}},
      {kes::ui::StdLanguage::Chinese, MB_YESNOCANCEL, {"是(&Y)", "否(&N)", "取消"}},
      {kes::ui::StdLanguage::Chinese, MB_OKCANCEL, {"确定", "取消"}},
  };
  for (const auto& c : cases) {
    LanguageScope scope(c.language);
    kes::ui::MessageBoxRequest r;
    r.text = "?";
    r.type = c.type;
    // Comparing whole vectors checks the number and order of the buttons as well as their words.
    EXPECT_EQ(c.captions, kes::ui::LayOutMessageBox(r).captions) << static_cast<int>(c.language) << " " << c.type;
  }
}

// The texts about files are formats of the file's name: one %s and no other conversion in either
// language, so the name (which may hold a %) is only ever an argument.
TEST(StandardTextsTest, FileTextsTakeTheNameOnceInBothLanguages) {
  using kes::ui::StdText;
  for (kes::ui::StdLanguage language : {kes::ui::StdLanguage::English, kes::ui::StdLanguage::Chinese}) {
    LanguageScope scope(language);
    for (StdText id : {StdText::SaveChanges, StdText::ReplaceFile, StdText::OpenFailed, StdText::BadFormat, StdText::SaveFailed,
                       StdText::FolderMissing}) {
      const std::string text = kes::ui::StandardText(id);
      SCOPED_TRACE(text);
      size_t conversions = 0, names = 0;
      // Stepping by two passes over the % and the character after it, so "%%" counts as one
      // conversion that is no name. "%s 100%%" would give 2 conversions and 1 name, and fail.
      for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 2)) {
        ++conversions;
        names += text.compare(at, 2, "%s") == 0;
      }
      EXPECT_EQ(1u, conversions);
      EXPECT_EQ(1u, names);
    }
  }
}

// A dialog with one number field that must hold an integer from 1 to 9.
class CDigitDlg : public CDialog {
 public:
  int value = 0;
  // DDX_Text has to come first, because it fills the value that DDV_MinMaxInt checks. The value
  // starts at 0, itself out of range, so a range check after failed text could add a second
  // complaint; the test for "x" expects the integer complaint to be the last.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 100, value);
    DDV_MinMaxInt(pDX, value, 1, 9);
  }
};

TEST(StandardTextsTest, DataExchangeComplainsInTheProgramsLanguage) {
  const struct {
    kes::ui::StdLanguage language;
    const char* typed;
    const char* complaint;
  } cases[] = {
      {kes::ui::StdLanguage::English, "x", "Please enter an integer."},
      {kes::ui::StdLanguage::English, "12", "Please enter an integer between 1 and 9."},
      {kes::ui::StdLanguage::Chinese, "x", "请输入一个整数。"},
      {kes::ui::StdLanguage::Chinese, "12", "请输入一个 1 到 9 之间的整数。"},
  };
  for (const auto& c : cases) {
    LanguageScope scope(c.language);
    // A fresh driver for each case means the texts it has collected belong to this case alone.
    kes::ui::TestDriver driver;
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    CDigitDlg dlg;
    ASSERT_TRUE(dlg.CreateEx(0, "Dialog", "digit", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    CEdit edit;
    // The id 100 ties this field to the DDX_Text call in CDigitDlg; the dialog is built by hand,
    // so its field is too.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 12), &dlg, 100));
    edit.SetWindowText(c.typed);
    // "x" fails as a number, while "12" is read as one and then fails the limit of 9; in both
    // cases UpdateData reports failure.
    EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.typed;
    ASSERT_FALSE(driver.MessageBoxTexts().empty()) << c.typed;
    EXPECT_EQ(c.complaint, driver.MessageBoxTexts().back()) << c.typed;
    dlg.DestroyWindow();
    kes::ui::SetDriver(previous);
  }
}

}  // namespace

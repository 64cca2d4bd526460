// Every number field of the dialogs whose values go into paths, tasks and drawings refuses a text
// that is no finite number ("nan", "inf", an overflow, letters): the library's message, and the
// dialog stays open with the field's value untouched.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/params/generator/DlgCmdParamLibrary.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgHSParam.h"
#include "plugin/send/DlgSelectCard.h"

namespace {

using kes::ui::DialogAccess;

constexpr const char* kNotANumber = "Please enter a number.";
const char* const kBadTexts[] = {"nan", "inf", "-inf", "1e999", "-1e400", "abc", "NaN(0)"};

// A dialog, the button that reads its fields, its number fields, and texts that make the other
// fields pass (the exchange stops at the first field that fails).
struct NumberDialog {
  const char* name;
  UINT templateId;
  int button;
  std::vector<int> fields;
  std::vector<std::pair<int, const char*>> valid = {};
};

class NumericFieldsTest : public HostSessionTest {
 protected:
  void SetUp() override {
    HostSessionTest::SetUp();
    g_pLangStrings->FillChinese();
    dir = std::filesystem::temp_directory_path() / ("kes_numbers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    saved[0] = g_pLangStrings->m_strDataPath;
    saved[1] = g_pLangStrings->m_strArxPath;
    g_pLangStrings->m_strDataPath = dir.string().c_str();
    g_pLangStrings->m_strArxPath = dir.string().c_str();
  }
  void TearDown() override {
    g_pLangStrings->m_strDataPath = saved[0];
    g_pLangStrings->m_strArxPath = saved[1];
    std::filesystem::remove_all(dir);
    HostSessionTest::TearDown();
  }

  // Opens the dialog; for every field and bad text: type it, press the button, and expect the
  // message with the dialog still open; then the field gets its text back and the dialog is
  // cancelled.
  void Check(const NumberDialog& dialog, const std::function<INT_PTR()>& run) {
    SCOPED_TRACE(dialog.name);
    driver->OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), dialog.templateId);
      for (const auto& [id, text] : dialog.valid) ASSERT_TRUE(d.SetText(id, text, nullptr));
      for (int field : dialog.fields) {
        std::string before;
        for (const auto& c : d.Controls())
          if (c.id == field) before = c.value;
        for (const char* text : kBadTexts) {
          SCOPED_TRACE(std::to_string(field) + " \"" + text + "\"");
          const size_t shown = driver->MessageBoxTexts().size();
          ASSERT_TRUE(d.SetText(field, text, nullptr));
          ASSERT_TRUE(d.Click(dialog.button, nullptr));
          ASSERT_TRUE(d.IsOpen());
          // Fields read as they are typed (the pulse width, the module) say so at once as well.
          const auto& texts = driver->MessageBoxTexts();
          ASSERT_GT(texts.size(), shown);
          for (size_t k = shown; k < texts.size(); ++k) EXPECT_EQ(texts[k], kNotANumber);
        }
        ASSERT_TRUE(d.SetText(field, before, nullptr));
      }
      d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(run(), IDCANCEL);
  }

  std::filesystem::path dir;
  CString saved[2];
};

TEST_F(NumericFieldsTest, NumberFieldsRefuseTextsThatAreNoFiniteNumber) {
  CAcDbPath path;
  const struct {
    NumberDialog dialog;
    std::function<INT_PTR()> run;
  } rows[] = {
      {{"one-pass parameters (WCP)", 204, IDOK, {216, 282, 1064}},
       [&] {
         CDlgHSParam dlg(CDialogSettings{}, PluginTexts());
         dlg.m_pPath = &path;
         return dlg.DoModal();
       }},
      {{"parameter library", 334, IDOK, {243, 211, 1044}},
       [&] {
         CDlgCmdParamLibrary dlg(334, PluginDialogSettings(), PluginTexts());
         dlg.m_nCut = 1;
         return dlg.DoModal();
       }},
      {{"card choice (WST)", IDD_SELECT_CARD_CN, 210, {213}},
       [&] {
         CDlgSelectCard dlg(IDD_SELECT_CARD_CN);
         return dlg.DoModal();
       }},
      // The two coefficients are texts of combo boxes (module and pressure angle: range checks).
      {{"gear", CDlgCmdDrawGear::IDD_CHINESE, 3, {230, 231, 233, 235, 1035, 236, 237}},
       [&] {
         CDlgCmdDrawGear dlg;
         return dlg.DoModal();
       }},
      {{"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, IDOK, {236, 237, 235, 1035},
        {{236, "42"}, {237, "36"}}},
       [&] {
         CDlgCmdDrawGearSpline dlg;
         return dlg.DoModal();
       }},
  };
  for (const auto& row : rows) Check(row.dialog, row.run);
}

}  // namespace

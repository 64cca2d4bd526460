// Every number field of the dialogs whose values go into paths, tasks and drawings refuses a text
// that is no finite number ("nan", "inf", an overflow, letters): the library's message, and the
// dialog stays open with the field's value untouched. Every whole-number field refuses a number
// that its member or the record field it goes into cannot hold.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/dialogs/DlgHSParam.h"
#include "plugin/params/dialogs/HSParamTemplates.h"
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

TEST_F(NumericFieldsTest, WholeNumberFieldsRefuseWhatTheirRecordCannotHold) {
  // A number beyond the member is the library's own refusal; a value that the record field would
  // wrap round (a negative count into an unsigned word, a pulse width of 0 into its code minus 1)
  // or overflow (a coefficient of the gear's arithmetic) is refused by the field's range.
  const char* const kInt = "Please enter an integer.";
  const char* const kUInt = "Please enter a positive integer.";
  const char* const kWord = "Please enter an integer between 0 and 2147483647.";
  const char* const kCoefficient = "Please enter a number between -1000 and 1000.";
  const char* const kHuge = "99999999999";
  struct Language {
    DWORD saved = g_pGlobalParam->m_dwLanguageID;
    Language() { g_pGlobalParam->m_dwLanguageID = 1; }
    ~Language() { g_pGlobalParam->m_dwLanguageID = saved; }
  } chineseTemplates;
  CAcDbPath path, sided;
  sided.m_GY_nOffsetType = 1;  // a side chosen: the count is read as it is typed
  CDialogSettings chinese;
  chinese.m_dwLanguageID = 1;
  // The dialogs, each opened as its command opens it, the button that reads its fields, and one
  // that enables them first.
  const struct {
    const char* name;
    int button;
    std::function<INT_PTR()> run;
    int enable = 0;
  } dialogs[] = {
      {"WCP", IDOK,
       [&] {
         CDlgHSParam dlg(CDialogSettings{}, PluginTexts());
         dlg.m_pPath = &path;
         return dlg.DoModal();
       }},
      {"WCP Hobrek", IDOK,
       [&] {
         CDlgHSParam_Hobrek dlg;
         dlg.m_pPath = &path;
         return dlg.DoModal();
       }},
      {"gear", 3, [] { return CDlgCmdDrawGear().DoModal(); }},
      {"spline gear", IDOK, [] { return CDlgCmdDrawGearSpline().DoModal(); }},
      {"corner clearing", IDOK, [] { return CDlgConfigClearAngle(226).DoModal(); }},
      {"settings", IDOK, [] { return CDlgCmdSettingEx(140, nullptr).DoModal(); }},
      {"time wait", IDOK, [] { return CDlgCmdEditTimeWait().DoModal(); }},
      {"lead line", IDOK, [] { return CDlgCmdSelvar_EditLeadLine().DoModal(); }},
      {"rotary loop", IDOK, [] { return CDlgCmdSelvar_RotateCut().DoModal(); }, 510},  // the loop switched on
      {"DB15 cut", IDOK, [] { return CDlgCmdEditPath_EditSub_Dorum(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(1)).DoModal(); }},
      {"3-bit cut", IDOK,
       [&] { return CDlgCmdEditPathA3BitEdit(CDlgCmdEditPathA3BitEdit::TemplateFor(1, 0), chinese).DoModal(); }},
      {"parameter library", IDOK,
       [&] {
         CDlgCmdParamLibrary dlg(334, PluginDialogSettings(), PluginTexts());
         dlg.m_nCut = 1;
         return dlg.DoModal();
       }},
      {"multi-pass cut table", IDOK,
       [&] {
         CDlgCmdEditPath dlg(CDlgCmdEditPath::TemplateFor(1));
         dlg.m_pPath = &sided;
         return dlg.DoModal();
       }},
      {"3-bit library", IDOK,
       [&] {
         CDlgCmdParamLibrary3BitMursel dlg(PluginDialogSettings(), PluginTexts());
         dlg.m_nCut = 1;
         return dlg.DoModal();
       }},
  };
  const struct {
    const char* dialog;
    UINT templateId;
    int field;
    const char* text;
    const char* message;
    std::vector<std::pair<int, const char*>> valid = {};
  } rows[] = {
      {"WCP", IDD_HSPARAM_CN, 283, kHuge, kInt},
      {"WCP", IDD_HSPARAM_CN, 289, kHuge, kInt},
      {"WCP", IDD_HSPARAM_CN, 289, "-1", kWord},
      // The pulse width's code is (width / 0.25) - 1: 0 would be sent as the largest word.
      {"WCP", IDD_HSPARAM_CN, 282, "0", "Please enter a number between 0.25 and 536870912."},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 564, kHuge, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 564, "-1", kWord},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 565, "-1", kWord},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 566, "-1", kWord},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 567, "-1", kWord},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 568, kHuge, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 568, "-1", kWord},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 232, kHuge, kInt},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 234, kHuge, kInt},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 361, kHuge, kInt},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 230, "1e308", kCoefficient},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 231, "1e308", kCoefficient},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 233, "1e308", kCoefficient},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 233, "-1e308", kCoefficient},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 232, kHuge, kInt, {{236, "42"}, {237, "36"}}},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 234, kHuge, kInt, {{236, "42"}, {237, "36"}}},
      {"corner clearing", 226, 362, kHuge, kInt},
      {"corner clearing", 226, 362, "-1", kWord},
      {"settings", 140, 113, kHuge, kInt},
      {"time wait", IDD_EDIT_TIMEWAIT, IDC_TW_WAIT, kHuge, kInt},
      {"lead line", IDD_SELVAR_LEADLINE, IDC_SL_VFSPEED, kHuge, kInt},
      {"lead line", IDD_SELVAR_LEADLINE, IDC_SL_LEADSPEED, kHuge, kInt},
      {"rotary loop", IDD_SELVAR_ROTATE_CUT, 579, kHuge, kInt},
      {"DB15 cut", 313, 287, "0", "Please enter an integer between 1 and 536870912."},
      {"DB15 cut", 313, 287, kHuge, kInt},
      {"DB15 cut", 313, 467, kHuge, kInt},
      {"DB15 cut", 313, 466, kHuge, kInt},
      {"DB15 cut", 313, 466, "-1", kWord},
      {"3-bit cut", IDD_3BITEDIT, 1043, kHuge, kUInt},
      {"3-bit cut", IDD_3BITEDIT, 1045, kHuge, kUInt},
      {"parameter library", 334, 1036, kHuge, kUInt},
      {"parameter library", 334, 1037, kHuge, kUInt},
      {"parameter library", 334, 1038, kHuge, kUInt},
      {"parameter library", 334, 1043, kHuge, kUInt},
      {"multi-pass cut table", CDlgCmdEditPath::TemplateFor(1), 208, kHuge, kInt},
      // The pulse times are 16-bit fields of the record, the other settings bytes.
      {"3-bit library", 302, 393, "65536", "Please enter an integer between 0 and 65535."},
      {"3-bit library", 302, 394, "65536", "Please enter an integer between 0 and 65535."},
      {"3-bit library", 302, 395, "256", "Please enter an integer between 0 and 255."},
      {"3-bit library", 302, 379, "256", "Please enter an integer between 0 and 255."},
      {"3-bit library", 302, 289, kHuge, kUInt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.dialog) + " " + std::to_string(row.field) + " \"" + row.text + "\"");
    const auto* dialog = std::find_if(std::begin(dialogs), std::end(dialogs),
                                      [&](const auto& d) { return std::string(d.name) == row.dialog; });
    ASSERT_NE(dialog, std::end(dialogs));
    const size_t shown = driver->MessageBoxTexts().size();
    bool stayedOpen = false;
    UINT templateId = 0;
    driver->OnDialog([&](DialogAccess& d) {
      templateId = d.TemplateId();
      if (dialog->enable != 0) {
        ASSERT_TRUE(d.Click(dialog->enable, nullptr));
      }
      for (const auto& [id, text] : row.valid) ASSERT_TRUE(d.SetText(id, text, nullptr));
      ASSERT_TRUE(d.SetText(row.field, row.text, nullptr));
      ASSERT_TRUE(d.Click(dialog->button, nullptr));
      stayedOpen = d.IsOpen();
      if (stayedOpen) d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(dialog->run(), IDCANCEL);
    EXPECT_EQ(templateId, row.templateId);
    EXPECT_TRUE(stayedOpen);
    // Fields read as they are typed (the gear's span) say so at once as well.
    const auto& texts = driver->MessageBoxTexts();
    ASSERT_GT(texts.size(), shown);
    for (size_t k = shown; k < texts.size(); ++k) EXPECT_EQ(texts[k], row.message);
  }
  // Nothing was drawn: the gear's outline of no numbers never reached the drawing.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  EXPECT_TRUE(it->done());
  delete it;
  ms->close();
}

}  // namespace

// Every number field of the dialogs whose values go into paths, tasks and drawings refuses a text
// that is no finite number ("nan", "inf", an overflow, letters): the library's message, and the
// dialog stays open with the field's value untouched. Every whole-number field refuses a number
// that its member or the record field it goes into cannot hold.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/params/generator/CutEditTemplates.h"
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx_3BitMursel.h"
#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/params/generator/DlgCmdParamLibrary_HF.h"
#include "common/params/generator/DlgCmdParamLibrary_Pellix.h"
#include "common/params/generator/DlgCmdParamLibrary_Tornas.h"
#include "common/params/generator/LibraryTemplates.h"
#include "common/params/generator/TaperTemplates.h"
#include "platform/cad/ed/testing/HostSessionTest.h"
#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "plugin/aids/CmdCalcFee.h"
#include "plugin/aids/DlgCmdDrawGear.h"
#include "plugin/aids/DlgCmdConeCalc.h"
#include "plugin/aids/DlgCmdDrawGearSpline.h"
#include "plugin/aids/DlgTaperCalculator_New.h"
#include "plugin/aids/DlgEntText.h"
#include "plugin/aids/SpecialCurves.h"
#include "plugin/autoprog/AutoprogTemplates.h"
#include "plugin/autoprog/DlgCmdCreateCountersinkEx.h"
#include "plugin/autoprog/DlgCmdCreateDentalFileTsk.h"
#include "plugin/autoprog/DlgCmdCreateLatheTsk.h"
#include "plugin/autoprog/DlgCmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"
#include "plugin/commands/create/DlgCmdEditDuiDao.h"
#include "plugin/commands/edit/DlgCmdEditClearAngle.h"
#include "plugin/commands/edit/DlgCmdEditOffsetNode.h"
#include "plugin/commands/edit/DlgCmdEditWireChangePathEx.h"
#include "plugin/commands/edit/DlgCmdEditTimeWait.h"
#include "plugin/commands/edit/DlgCmdSelvar_EditLeadLine.h"
#include "plugin/curvetools/DlgConfigClearAngle.h"
#include "plugin/menus/DlgCmdSettingEx.h"
#include "plugin/core/CommonSeams.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdAutoPath_LeadType.h"
#include "plugin/params/dialogs/DlgCmdBaseLevelEdit.h"
#include "plugin/params/dialogs/DlgCmdCreateCountersink.h"
#include "plugin/params/dialogs/DlgCmdEditLeadPath.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/params/dialogs/DlgCmdEditPathEx.h"
#include "plugin/params/dialogs/DlgCmdHS4AxisParamExNew.h"
#include "plugin/params/dialogs/DlgOffset.h"
#include "plugin/params/dialogs/DlgHSParam.h"
#include "plugin/params/dialogs/HSParamTemplates.h"
#include "plugin/params/dialogs/TaperDialogOpener.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"
#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"
#include "plugin/params/generator/Path3BitTemplates.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/send/DlgMotor5Point.h"
#include "plugin/send/DlgSelectCard.h"
#include "plugin/send/DlgSelectCardEx.h"

namespace {

using kes::ui::DialogAccess;

constexpr const char* kNotANumber = "Please enter a number.";
const char* const kBadTexts[] = {"nan", "inf", "-inf", "1e999", "-1e400", "abc", "NaN(0)"};

// A machine's parameter library opened on a cut, as the cut tables open it.
template <class Library>
INT_PTR RunLibrary(UINT templateId) {
  Library dlg(templateId, PluginDialogSettings(), PluginTexts());
  dlg.m_nCut = 1;
  return dlg.DoModal();
}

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
    // Drive C (the rotary loop's folder) is this test's own.
    if (const char* c = std::getenv("KESTROVA_DRIVE_C")) savedDriveC = c;
    std::filesystem::create_directories(dir / "c");
    setenv("KESTROVA_DRIVE_C", (dir / "c").c_str(), 1);
  }
  void TearDown() override {
    if (savedDriveC.empty()) unsetenv("KESTROVA_DRIVE_C");
    else setenv("KESTROVA_DRIVE_C", savedDriveC.c_str(), 1);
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
  std::string savedDriveC;

  // The dialogs, each opened as its command opens it, the button that reads its fields, and one
  // that enables them first.
  struct DialogRun {
    const char* name;
    int button;
    std::function<INT_PTR()> run;
    int enable = 0;
    std::vector<int> thenClick = {};  // clicked after enable (a file choice, a hidden switch)
    // A dialog that Cancel does not close: the texts that let its button close it.
    std::vector<std::pair<int, const char*>> closeWith = {};
    std::pair<int, int> select = {0, 0};  // a choice made first (control, index): a tab
  };
  const DialogRun* Find(const std::string& name) {
    if (runs.empty()) {
      sided.m_GY_nOffsetType = 1;  // a side chosen: the count is read as it is typed
      chinese.m_dwLanguageID = 1;
      runs = {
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
          {"DB15 cut", IDOK,
           [&] {
             CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(1));
             const INT_PTR result = dlg.DoModal();
             if (result == IDOK) db15Record = dlg.m_oTrackParam;
             return result;
           }},
          {"3-bit cut", IDOK,
           [&] {
             CDlgCmdEditPathA3BitEdit dlg(CDlgCmdEditPathA3BitEdit::TemplateFor(1, 0), chinese);
             const INT_PTR result = dlg.DoModal();
             if (result == IDOK) cut3BitRecord = dlg.m_oTrackParam;
             return result;
           }},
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
          {"card choice (WST)", 210, [] { return CDlgSelectCard(IDD_SELECT_CARD_CN).DoModal(); }},
          // The whole-path editor in its automatic mode shows every field it has.
      {"whole path (automatic)", IDOK,
           [&] {
             CDlgCmdEditPathEx dlg(IDD_EDITPATHEX_AUTO);
             dlg.m_pPath = &path;
             dlg.m_nPathKind = 1;
             dlg.m_bAuto = 1;
             return dlg.DoModal();
           }},
          {"arc offset", IDOK, [] { return CDlgOffset().DoModal(); }},
      {"special lead", IDOK, [] { return CDlgCmdEditLeadPath().DoModal(); }},
          {"base plane", IDOK, [] { return CDlgCmdBaseLevelEdit(337).DoModal(); }},
          {"threading point", IDOK, [] { return CDlgCmdAutoPath_LeadType().DoModal(); }},
          {"countersink", IDOK, [] { return CDlgCmdCreateCountersink().DoModal(); }},
          // The taper cut's second form shows the guide-wheel fields as well.
      {"taper cut", IDOK,
           [&] {
             CDlgCmdHS4AxisParamEx_New_Mid dlg;
             return RunTaperForm(dlg);
           }},
          {"taper cut (first form)", IDOK,
           [&] {
             CDlgCmdHS4AxisParamEx_New dlg;
             return RunTaperForm(dlg);
           }},
          {"taper parameters", IDOK,
           [&] {
             CDlgCmdHS4AxisParamEx dlg(TaperTemplateFor(0, 1, 0), PluginTaperDialogSettings(), PluginTexts());
             dlg.m_pPath = &taperRecord;
             return dlg.DoModal();
           }},
          {"Archimedes spiral", IDOK, [] { return CDlgCmdDrawArchimedes(206).DoModal(); }},
          {"hyperbola", IDOK, [] { return CDlgCmdDrawHyperbola(208).DoModal(); }},
          {"parabola", IDOK, [] { return CDlgCmdDrawParabola(210).DoModal(); }},
          {"text outline", 1033, [] { return CDlgEntText(177).DoModal(); }},
          {"machining fee", 388, [] { return CDlgCmdCalcFee(294).DoModal(); }},
          // The loop switched on, a task chosen and the angle and pulse count opened by five
          // clicks on the angle's label; the loop folder lies in this test's drive C.
          {"rotary loop (all fields)", IDOK,
           [&] {
             std::filesystem::create_directories(dir / "c" / "Brennic_TskLoop");
             FILE* task = std::fopen((dir / "c" / "job.tsk").c_str(), "wb");
             if (task != nullptr) std::fclose(task);
             driver->Push("%file C:\\job.tsk");
             return CDlgCmdSelvar_RotateCut().DoModal();
           },
           510, {576, 548, 548, 548, 548, 548}},
          {"lathe", 210, [] { return CDlgCmdCreateLatheTsk().DoModal(); }},
          {"spiral key", 210, [] { return CDlgCmdCreateSpiralKeyTsk().DoModal(); }},
          {"dental file", 306, [] { return CDlgCmdCreateDentalFileTsk().DoModal(); }},
          {"drop hole", IDOK, [] { return CDlgCmdCreateCountersinkEx().DoModal(); }},
          {"taper machine", IDOK, [] { return CDlgSelectCardEx_SetParam().DoModal(); }, IDC_TAPER_EDIT},
          {"rotary step", IDOK, [] { return CDlgMotor5Point().DoModal(); }, 0, {},
           {{IDC_MOTOR5_LENGTH, "5"}, {IDC_MOTOR5_SPEED, "2"}}},
          {"wire change", IDOK, [] { return CDlgCmdEditWireChangePathEx().DoModal(); }},
          // The shapes that show both lengths (type 4) and the radius (type 2).
          {"corner clearing path", IDOK, [] { return CDlgCmdEditClearAngle().DoModal(); }, 166},
          {"corner clearing path (radius)", IDOK, [] { return CDlgCmdEditClearAngle().DoModal(); }, 164},
          {"offset node", IDOK, [] { return CDlgCmdEditOffsetNode().DoModal(); }, IDC_ON_NOT_SAME},
          {"wire radius", IDOK, [] { return CDlgCmdEditDuiDao_AddMuSi().DoModal(); }},
          // The cone calculator's pages on their tabs: one cone, elevation, two angles.
          {"cone calculator", 1, [] { return CDlgCmdConeCalc(229).DoModal(); }},
          {"cone calculator (elevation)", 1, [] { return CDlgCmdConeCalc(229).DoModal(); }, 0, {}, {}, {252, 1}},
          {"cone calculator (two angles)", 1, [] { return CDlgCmdConeCalc(229).DoModal(); }, 0, {}, {}, {252, 3}},
          {"taper calculator", 3, [] { return CDlgTaperCalculator_New().DoModal(); }},
          {"taper parameters (3-bit)", IDOK,
           [&] {
             CDlgCmdHS4AxisParamEx_3BitMursel dlg(IDD_TAPER_MURSEL, PluginTaperDialogSettings(), PluginTexts());
             dlg.m_pPath = &taperRecord;
             return dlg.DoModal();
           }},
          {"3-bit path", IDOK,
           [&] {
             CDlgCmdEditPath3Bit dlg(CDlgCmdEditPath3Bit::TemplateFor(1, 0));
             dlg.m_pPath = &path3Bit;
             return dlg.DoModal();
           }},
          {"3-bit path (Mursel)", IDOK,
           [&] {
             CDlgCmdEditPath3BitMursel dlg;
             dlg.m_pPath = &path3Bit;
             return dlg.DoModal();
           }},
          {"Tornas library", IDOK, [] { return RunLibrary<CDlgCmdParamLibrary_Tornas>(IDD_PARAMLIB_TORNAS); }},
          {"HF library", IDOK, [] { return RunLibrary<CDlgCmdParamLibrary_HF>(IDD_PARAMLIB_HF); }},
          {"Pellix library", IDOK, [] { return RunLibrary<CDlgCmdParamLibrary_Pellix>(IDD_PARAMLIB_PELLIX); }},
      };
    }
    for (const DialogRun& r : runs)
      if (name == r.name) return &r;
    return nullptr;
  }

  // A form of the newer taper cut dialog on the taper path, as its command opens it.
  INT_PTR RunTaperForm(CDlgTaperParamNew& dlg) {
    dlg.m_pPath = &taper;
    dlg.m_nTaperKind = taper.m_nTaperType;
    dlg.m_bClockWise = taper.m_bClockWise;
    return dlg.DoModal();
  }

  // Opens the dialog, enables its fields, types the texts, presses the button that reads them
  // and cancels the dialog if it stayed open. The messages shown meanwhile are returned.
  std::vector<std::string> Press(const DialogRun& dialog, UINT& templateId, bool& stayedOpen,
                                 const std::vector<std::pair<int, std::string>>& texts) {
    const size_t shown = driver->MessageBoxTexts().size();
    stayedOpen = false;
    driver->OnDialog([&](DialogAccess& d) {
      templateId = d.TemplateId();
      if (dialog.enable != 0) {
        ASSERT_TRUE(d.Click(dialog.enable, nullptr));
      }
      if (dialog.select.first != 0) {
        ASSERT_TRUE(d.Select(dialog.select.first, dialog.select.second, nullptr));
      }
      for (int id : dialog.thenClick) ASSERT_TRUE(d.Click(id, nullptr));
      for (const auto& [id, text] : texts) ASSERT_TRUE(d.SetText(id, text, nullptr));
      ASSERT_TRUE(d.Click(dialog.button, nullptr));
      stayedOpen = d.IsOpen();
      if (stayedOpen) d.Click(IDCANCEL, nullptr);
      if (d.IsOpen()) {
        for (const auto& [id, text] : dialog.closeWith) ASSERT_TRUE(d.SetText(id, text, nullptr));
        ASSERT_TRUE(d.Click(dialog.button, nullptr));
        ASSERT_FALSE(d.IsOpen());
      }
    });
    dialog.run();
    const auto& all = driver->MessageBoxTexts();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
  }

  // The dialogs that choose their template by the program's language open their Chinese one.
  struct ChineseTemplates {
    DWORD saved = g_pGlobalParam->m_dwLanguageID;
    ChineseTemplates() { g_pGlobalParam->m_dwLanguageID = 1; }
    ~ChineseTemplates() { g_pGlobalParam->m_dwLanguageID = saved; }
  };

  CAcDbPath path, sided, path3Bit;  // the 3-bit editors' own: the one-pass rows leave a wide offset in path
  CTrackParam db15Record, cut3BitRecord;  // what the one-cut editors handed back on OK

  // Entities in model space.
  size_t ModelSpaceCount() {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
    const size_t n = ms->kesEntities().size();
    ms->close();
    return n;
  }
  CAcDbPath4AxisNew taper;
  CTaperDefaults taperRecord;
  CDialogSettings chinese;
  std::vector<DialogRun> runs;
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
  // wrap round (a negative count into an unsigned word, a negative pulse width into a code below -1)
  // or overflow (a coefficient of the gear's arithmetic) is refused by the field's range.
  const char* const kInt = "Please enter an integer.";
  const char* const kUInt = "Please enter a positive integer.";
  const char* const kWord = "Please enter an integer between 0 and 2147483647.";
  const char* const kCoefficient = "Please enter a number between -1000 and 1000.";
  const char* const kHuge = "99999999999";
  const ChineseTemplates chineseTemplates;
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
      // The pulse width's code is (width / 0.25) - 1, rounded: 0 is -1, which reads back as 0; a
      // negative width would read back as a huge one.
      {"WCP", IDD_HSPARAM_CN, 282, "-0.25", "Please enter a number between 0 and 536870912."},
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
      {"DB15 cut", 313, 287, "-1", "Please enter an integer between 0 and 536870912."},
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
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::pair<int, std::string>> texts(row.valid.begin(), row.valid.end());
    texts.emplace_back(row.field, row.text);
    bool stayedOpen = false;
    UINT templateId = 0;
    const std::vector<std::string> shown = Press(*dialog, templateId, stayedOpen, texts);
    EXPECT_EQ(templateId, row.templateId);
    EXPECT_TRUE(stayedOpen);
    // Fields read as they are typed (the gear's span) say so at once as well.
    ASSERT_FALSE(shown.empty());
    for (const std::string& text : shown) EXPECT_EQ(text, row.message);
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

// One table over the number fields of the path-parameter, drawing-aid and generator dialogs: each
// field takes both ends of its range, refuses a value just beyond each end with the dialog's usual
// message (the framework's or the dialog's own range text) and refuses text that is no number.
// The ranges come from the record the field fills (its width, its code's ends), the controller's
// limits, or the field's own bounds; a field without bounds takes any finite number.
TEST_F(NumericFieldsTest, EachFieldTakesTheEndsOfItsRangeAndRefusesJustBeyondThem) {
  const ChineseTemplates chineseTemplates;
  const std::string kInt = "Please enter an integer.", kUInt = "Please enter a positive integer.";
  const std::string kWord = "Please enter an integer between 0 and 2147483647.";
  const auto ints = [](int lo, int hi) {
    return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) + ".";
  };
  const auto reals = [](const char* lo, const char* hi) {
    return std::string("Please enter a number between ") + lo + " and " + hi + ".";
  };
  const auto own = [](SharedText id) { return std::string(PluginTexts().Text(id)); };
  const std::string module(g_pLangStrings->m_strRangeGearModule);
  const std::vector<std::pair<int, const char*>> tipAndRoot = {{236, "42"}, {237, "36"}};
  const UINT cutTable = CDlgCmdEditPath::TemplateFor(1);
  const std::string stepOffset(g_pLangStrings->m_strRangeStepOffset);
  const std::string workpieceHeight(g_pLangStrings->m_strRangeWorkpieceHeight);
  const std::vector<std::pair<int, const char*>> height = {{219, "50"}}, offset = {{216, "0"}};
  // The 3-bit taper form reads the defaults the wider form's rows left: its rows type ones it takes.
  const std::vector<std::pair<int, const char*>> taper3Bit = {{209, "1"},  {216, "0.1"}, {217, "300"},
                                                              {218, "70"}, {219, "30"},  {220, "15.5"}};
  // A new cut's zero words read as times above 900: the Tornas rows type times that pass.
  const std::vector<std::pair<int, const char*>> tornasTimes = {{211, "20"}, {1036, "120"}, {515, "120"}, {517, "0"}};
  // A field that takes any finite number: its ends are the largest numbers typed, and one beyond
  // them is no number.
  const std::string errT(g_pLangStrings->m_strErrParamT1T2), errK(g_pLangStrings->m_strErrParamK);
  const std::string errElevation(g_pLangStrings->m_strErrElevation);
  const std::vector<std::pair<int, const char*>> oneCone = {{366, "300"}, {367, "60"}, {368, "20"}, {369, "2"},
                                                           {370, "10"},  {372, "10"}, {1038, "8.60317"}};
  const std::vector<std::pair<int, const char*>> twoCones = {
      {304, "300"}, {367, "70"}, {305, "20"}, {306, "2"},  {307, "10"}, {309, "10"}, {310, "8.60317"},
      {373, "300"}, {374, "70"}, {375, "20"}, {376, "-2"}, {377, "10"}, {379, "10"}, {1039, "11.39683"}};
  // The special tasks keep their values between runs: every row types all of them.
  using Texts = std::vector<std::pair<int, const char*>>;
  const auto with = [](Texts all, const Texts& own) {
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  const auto lathe = [&](const Texts& own) {
    return with({{584, "18"}, {585, "17.8"}, {156, "30"}, {369, "0.5"}, {302, "6.28318531"}}, own);
  };
  const auto spiral = [&](const Texts& own) {
    return with({{303, "10"}, {156, "30"}, {368, "4"}, {306, "30"}, {302, "6.28318531"}, {304, "0"}}, own);
  };
  const auto dental = [&](const Texts& own) {
    return with({{156, "0"}, {157, "1"}, {159, "4"}, {155, "2"}, {158, "15"}, {302, "6.28318531"}}, own);
  };
  const auto finite = [](const char* dialog, UINT templateId, int field,
                         std::vector<std::pair<int, const char*>> valid = {}) {
    return kes::ui::testing::FieldRange{dialog,  templateId,  field,       "-1e309",          "-1e308", "1e308",
                                        "1e309", kNotANumber, kNotANumber, kNotANumber, std::move(valid)};
  };
  using kes::ui::testing::ArrivesAs;
  // A curve taken is drawn: more entities in model space than after the last curve drawn.
  size_t lastCount = ModelSpaceCount();
  const auto drawn = [&](const std::string&) {
    const size_t now = ModelSpaceCount();
    const bool grew = now > lastCount;
    lastCount = now;
    return grew ? std::string() : "no curve drawn";
  };
  const kes::ui::testing::FieldRange rows[] = {
      // One-pass parameters: compensation, pulse width (0, the codec's code -1, and up), interval (any
      // int, held to the codes 0 to 31 by the codec), tracking (an unsigned word) and speed limit
      // (any finite number); where they arrive in the path's record.
      {"WCP", IDD_HSPARAM_CN, 216, "-0.001", "0", "10", "10.001", reals("0", "10"), reals("0", "10"), kNotANumber},
      {"WCP", IDD_HSPARAM_CN, 282, "-0.25", "0", "536870912", "536870913", reals("0", "536870912"),
       reals("0", "536870912"), kNotANumber},
      // The interval takes any int: the codec holds it to codes 0 to 31 (both ends give 31).
      {"WCP", IDD_HSPARAM_CN, 283, "-2147483649", "-2147483648", "2147483647", "2147483648", kInt, kInt, kInt, {},
       [&](const std::string&) {
         const DWORD code = path.m_GY_oTrackParam0.m_dwPulseInterval;
         return code == 31 ? std::string() : "code " + std::to_string(code);
       }},
      {"WCP", IDD_HSPARAM_CN, 289, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt, {},
       ArrivesAs([&] { return double{path.m_GY_oTrackParam0.m_dwVFSpeed}; })},
      {"WCP", IDD_HSPARAM_CN, 1064, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber, {},
       ArrivesAs([&] { return double{path.m_GY_oTrackParam0.m_doLimitSpeed}; })},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 216, "-0.001", "0", "10", "10.001", reals("0", "10"), reals("0", "10"),
       kNotANumber},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 564, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 565, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 566, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 567, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 568, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      {"WCP Hobrek", IDD_HSPARAM_HOBREK_CN, 465, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber,
       kNotANumber, {}, ArrivesAs([&] { return double{path.m_GY_oTrackParam0.m_doLimitSpeed}; })},
      // Multi-pass cut table (its count is put back as it is typed; the corrections are enabled
      // by a choice of their own).
      {"multi-pass cut table", cutTable, 209, "-0.001", "0", "100000", "100000.001", reals("0", "100000"),
       reals("0", "100000"), kNotANumber},
      {"multi-pass cut table", cutTable, 216, "-0.001", "0", "0.2", "0.201", reals("0", "0.2"), reals("0", "0.2"),
       kNotANumber},
      {"multi-pass cut table", cutTable, 217, "-0.001", "0", "10", "10.001", reals("0", "10"), reals("0", "10"),
       kNotANumber},
      // Gears: the module is kept as typed but only a number passes; its range is the gear's own.
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 228, "0.049", "0.05", "50", "50.01", module, module, kNotANumber},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 230, "-1000.001", "-1000", "1000", "1000.001", reals("-1000", "1000"),
       reals("-1000", "1000"), kNotANumber},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 231, "-1000.001", "-1000", "1000", "1000.001", reals("-1000", "1000"),
       reals("-1000", "1000"), kNotANumber},
      {"gear", CDlgCmdDrawGear::IDD_CHINESE, 233, "-1000.001", "-1000", "1000", "1000.001", reals("-1000", "1000"),
       reals("-1000", "1000"), kNotANumber},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 232, "4", "5", "1000", "1001", ints(5, 1000), ints(5, 1000),
       kInt, tipAndRoot},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 234, "0", "1", "1000", "1001", ints(1, 1000), ints(1, 1000),
       kInt, tipAndRoot},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 236, "0.999", "1", "3000", "3000.001", reals("1", "3000"),
       reals("1", "3000"), kNotANumber, tipAndRoot},
      {"spline gear", CDlgCmdDrawGearSpline::IDD_CHINESE, 237, "0.999", "1", "3000", "3000.001", reals("1", "3000"),
       reals("1", "3000"), kNotANumber, tipAndRoot},
      // Generator cuts and libraries: record widths, codes and the controller's ends.
      {"DB15 cut", 313, 287, "-1", "0", "536870912", "536870913", ints(0, 536870912), ints(0, 536870912), kInt},
      {"DB15 cut", 313, 467, "-2147483649", "-2147483648", "2147483647", "2147483648", kInt, kInt, kInt, {},
       [&](const std::string&) {
         const DWORD code = db15Record.m_dwPulseInterval;
         return code == 31 ? std::string() : "code " + std::to_string(code);
       }},
      {"DB15 cut", 313, 466, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt, {},
       ArrivesAs([&] { return double{db15Record.m_dwVFSpeed}; })},
      {"DB15 cut", 313, 465, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber, {},
       ArrivesAs([&] { return double{db15Record.m_doLimitSpeed}; })},
      {"3-bit cut", IDD_3BITEDIT, 1043, "-1", "0", "255", "256", kUInt, ints(0, 255), kUInt},
      {"3-bit cut", IDD_3BITEDIT, 1044, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber,
       {}, ArrivesAs([&] { return double{cut3BitRecord.m_doLimitSpeed}; })},
      {"3-bit cut", IDD_3BITEDIT, 1045, "-1", "0", "7", "8", kUInt, ints(0, 7), kUInt},
      {"parameter library", 334, 243, "-0.001", "0", "1", "1.001", own(SharedText::RangeOffset),
       own(SharedText::RangeOffset), kNotANumber},
      {"parameter library", 334, 211, "-0.25", "0", "255", "255.25", own(SharedText::RangePulseOn),
       own(SharedText::RangePulseOn), kNotANumber},
      {"parameter library", 334, 1036, "-1", "0", "31", "32", kUInt, own(SharedText::RangePulseOff), kUInt},
      {"parameter library", 334, 1037, "-1", "0", "31", "32", kUInt, own(SharedText::RangeGroupPulseOn), kUInt},
      {"parameter library", 334, 1038, "-1", "0", "31", "32", kUInt, own(SharedText::RangeGroupPulseOff), kUInt},
      {"parameter library", 334, 1043, "-1", "0", "250", "251", kUInt, own(SharedText::RangeTracking), kUInt},
      {"parameter library", 334, 1044, "-0.001", "0", "500", "500.001", own(SharedText::RangeSpeedLimit),
       own(SharedText::RangeSpeedLimit), kNotANumber},
      {"3-bit library", 302, 393, "-1", "0", "65535", "65536", kUInt, ints(0, 65535), kUInt},
      {"3-bit library", 302, 395, "-1", "0", "255", "256", kUInt, ints(0, 255), kUInt},
      {"3-bit library", 302, 289, "-1", "0", "250", "251", kUInt, own(SharedText::RangeTracking), kUInt},
      {"3-bit library", 302, 1064, "-0.001", "0", "500", "500.001", own(SharedText::RangeSpeedLimit),
       own(SharedText::RangeSpeedLimit), kNotANumber},
      // Tasks: the jump speed between cuts, waits and lead speeds.
      {"card choice (WST)", IDD_SELECT_CARD_CN, 213, "-0.001", "0", "1000", "1000.001", "跳步线速度的范围: 0 ～ 1000",
       "跳步线速度的范围: 0 ～ 1000", kNotANumber},
      {"time wait", IDD_EDIT_TIMEWAIT, IDC_TW_WAIT, "-1", "0", "10000", "10001", reals("0", "10000"),
       reals("0", "10000"), kInt},
      {"lead line", IDD_SELVAR_LEADLINE, IDC_SL_VFSPEED, "-1", "0", "50", "51", "跟踪范围: 0 - 50 ", "跟踪范围: 0 - 50 ",
       kInt},
      {"lead line", IDD_SELVAR_LEADLINE, IDC_SL_LEADSPEED, "-1", "0", "2000", "2001", "速度范围: 0 - 2000 ",
       "速度范围: 0 - 2000 ", kInt},
      {"corner clearing", 226, 362, "-1", "0", "2147483647", "2147483648", kWord, kInt, kInt},
      // The whole-path editor: its own ends, the tab offset's own message; the pause before the
      // tab, the start-hole radius and the lead length take any finite number. The count is read
      // as it is typed and put back; the allowances and the transition path are shown only in
      // other forms.
      {"whole path (automatic)", IDD_EDITPATHEX_AUTO, 209, "-0.001", "0", "100000", "100000.001",
       reals("0", "100000"), reals("0", "100000"), kNotANumber, offset},
      {"whole path (automatic)", IDD_EDITPATHEX_AUTO, 216, "-5.001", "-5", "5", "5.001", reals("-5", "5"),
       reals("-5", "5"), kNotANumber},
      {"whole path (automatic)", IDD_EDITPATHEX_AUTO, 217, "-0.001", "0", "10", "10.001", reals("0", "10"),
       reals("0", "10"), kNotANumber},
      {"whole path (automatic)", IDD_EDITPATHEX_AUTO, 220, "0.0009", "0.001", "1", "1.001", stepOffset, stepOffset,
       kNotANumber},
      finite("whole path (automatic)", IDD_EDITPATHEX_AUTO, 214),
      finite("whole path (automatic)", IDD_EDITPATHEX_AUTO, 259),
      finite("whole path (automatic)", IDD_EDITPATHEX_AUTO, 160),
      // Taper helpers: the arc thresholds, the base plane, the threading point's two lengths and
      // the countersink's heights take any finite number; the lead's and countersink's angles
      // have their ends (the same-radius threshold and the lead's length are enabled only by
      // other choices).
      finite("arc offset", 102, 111),
      {"special lead", IDD_EDITLEADPATH, 155, "-0.001", "0", "90", "90.001", reals("0", "90"), reals("0", "90"),
       kNotANumber},
      finite("special lead", IDD_EDITLEADPATH, 141),
      finite("base plane", 337, 118),
      finite("threading point", IDD_AUTOPATH_LEADTYPE, 160),
      finite("threading point", IDD_AUTOPATH_LEADTYPE, 259),
      finite("countersink", IDD_COUNTERSINK, 477, {{478, "1e308"}}),
      finite("countersink", IDD_COUNTERSINK, 478, {{477, "-1e308"}}),
      {"countersink", IDD_COUNTERSINK, 479, "-0.001", "0", "60", "60.001", reals("0", "60"), reals("0", "60"),
       kNotANumber},
      // The taper cut: the framework's ends, the workpiece height's own message below 1 mm; the
      // step offset takes any finite number; the count is read as it is typed and put back.
      {"taper cut", 498, 209, "-0.001", "0", "10000", "10000.001", reals("0", "10000"), reals("0", "10000"),
       kNotANumber, height},
      {"taper cut", 498, 216, "-0.001", "0", "1", "1.001", reals("0", "1"), reals("0", "1"), kNotANumber, height},
      {"taper cut", 498, 219, "0.999", "1", "1000", "1000.001", workpieceHeight, reals("0", "1000"), kNotANumber},
      {"taper cut", 498, 223, "-0.001", "0", "60", "60.001", reals("0", "60"), reals("0", "60"), kNotANumber,
       height},
      finite("taper cut", 498, 222, height),
      {"taper cut", 498, 366, "-0.001", "0", "2000", "2000.001", reals("0", "2000"), reals("0", "2000"),
       kNotANumber, height},
      {"taper cut", 498, 367, "-0.001", "0", "500", "500.001", reals("0", "500"), reals("0", "500"), kNotANumber,
       height},
      {"taper cut", 498, 1002, "-0.001", "0", "50", "50.001", reals("0", "50"), reals("0", "50"), kNotANumber,
       height},
      // Last, as their OK changes the program's settings: the advanced settings' cross-check count
      // is any int, the tolerances and the corner-clearing limit any finite number.
      {"settings", 140, 113, "-2147483649", "-2147483648", "2147483647", "2147483648", kInt, kInt, kInt},
      finite("settings", 140, 368),
      finite("settings", 140, 369),
      finite("settings", 140, 1003),
      finite("settings", 140, 180),
      // Special curves, text outlines, machining fee, rotary loop, lathe, spiral key, dental file,
      // drop hole, taper machine, rotary step, wire change, corner clearing, offset node, wire radius.
      // The curves' ranges have no ends of their own: the t message refuses a curve beyond the
      // vertices one polyline is drawn with (the spiral of 30 turns and the 300 mm parabola are
      // drawn), a coefficient is refused below 1e-6 only.
      {"Archimedes spiral", 206, 219, "-1e309", "-188.5", "188.5", "6283185", kNotANumber, errT, kNotANumber, {}, drawn},
      {"Archimedes spiral", 206, 220, "-6283185", "-188.5", "188.5", "6283185", errT, errT, kNotANumber, {}, drawn},
      {"Archimedes spiral", 206, 1035, "0.00000099", "0.000001", "1000000", "1e12", errK, errT, kNotANumber, {}, drawn},
      finite("Archimedes spiral", 206, 217),
      finite("Archimedes spiral", 206, 218),
      {"hyperbola", 208, 220, "-1.5708", "-1.57076", "1.57076", "1.5708", errT, errT, kNotANumber, {}, drawn},
      {"hyperbola", 208, 222, "0.00000099", "0.000001", "1e300", "1e309", errK, kNotANumber, kNotANumber, {}, drawn},
      {"hyperbola", 208, 1036, "-0.00000099", "-0.000001", "1e300", "1e309", errK, kNotANumber, kNotANumber, {}, drawn},
      {"parabola", 210, 219, "-1e309", "-150", "150", "1e200", kNotANumber, errT, kNotANumber, {}, drawn},
      {"parabola", 210, 221, "-0.00000099", "0.000001", "1000000", "1e308", errK, errT, kNotANumber, {}, drawn},
      {"text outline", 177, 1036, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"),
       kNotANumber},
      {"text outline", 177, 1035, "0.099", "0.1", "1000", "1000.001", reals("0.1", "1000"), reals("0.1", "1000"),
       kNotANumber},
      {"machining fee", 294, 389, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber, {},
       ArrivesAs([] { return g_pGlobalParam->m_doCalcFeeHeight; })},
      {"machining fee", 294, 390, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber, kNotANumber, {},
       ArrivesAs([] { return g_pGlobalParam->m_doCalcFeeMoneyPerMM2; })},
      finite("machining fee", 294, 219),
      {"rotary loop (all fields)", IDD_SELVAR_ROTATE_CUT, 579, "1", "2", "1000", "1001", "加工次数必须大于 2 !",
       ints(2, 1000), kInt},
      {"rotary loop (all fields)", IDD_SELVAR_ROTATE_CUT, 578, "-0.001", "0", "360", "360.001",
       "旋转角度必须大于0 !", reals("0", "360"), kNotANumber, {{579, "4"}, {577, "10000"}}},
      {"rotary loop (all fields)", IDD_SELVAR_ROTATE_CUT, 577, "-1", "0", "2147483647", "2147483648",
       "每圈脉冲数必须大于0 !", kInt, kInt, {{579, "4"}, {578, "360"}}},
      // The special tasks: each position is whole micrometres of a 32-bit field.
      {"lathe", IDD_CREATE_LATHE_TSK, 584, "0.0009", "0.001", "2147483.646", "2147483.647", "D1太小", "D1太大",
       kNotANumber, lathe({{585, "0.001"}})},
      {"lathe", IDD_CREATE_LATHE_TSK, 585, "0.0009", "0.001", "18", "18.001", "D2太小", "D1必须大于D2", kNotANumber,
       lathe({})},
      {"lathe", IDD_CREATE_LATHE_TSK, 156, "0.0009", "0.001", "2147483.646", "2147483.647", "L太小", "L太大",
       kNotANumber, lathe({{369, "2147483.646"}, {302, "0.01"}})},
      {"lathe", IDD_CREATE_LATHE_TSK, 369, "0.0009", "0.001", "2147483.646", "2147483.647", "X进给量太小",
       "X进给量太大", kNotANumber, lathe({})},
      {"lathe", IDD_CREATE_LATHE_TSK, 302, "0.0099", "0.01", "2147483.646", "2147483.647",
       "工件转一圈U轴走的距离不能小于0.01mm", "工件转一圈U轴走的距离太大", kNotANumber,
       lathe({{156, "0.001"}, {369, "2147483.646"}})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 303, "0.0099", "0.01", "2147483.646", "2147483.647",
       "直径不能小于0.01", "直径太大", kNotANumber, spiral({})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 156, "0.0099", "0.01", "2147483.636", "2147483.637",
       "长度不能小于0.01", "长度太大", kNotANumber, spiral({{368, "0.01"}, {306, "2147483.646"}, {302, "0.01"}})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 368, "0.0099", "0.01", "30", "30.001", "厚度不能小于0.01",
       "总长L不能小于厚度H", kNotANumber, spiral({})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 306, "0.0099", "0.01", "2147483.646", "2147483.647", "导程太小",
       "导程太大", kNotANumber, spiral({})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 302, "0.0099", "0.01", "2147483.646", "2147483.647",
       "工件转一圈U轴走的距离不能小于0.01mm", "工件转一圈U轴走的距离太大", kNotANumber, spiral({})},
      {"spiral key", IDD_CREATE_SPIRAL_KEY_TSK, 304, "-2147483.647", "-2147483.646", "2147483.646", "2147483.647",
       "加工完成后旋转角度太大", "加工完成后旋转角度太大", kNotANumber, spiral({{302, "360"}})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 157, "0.999", "1", "4", "4.001", "小头螺距必须在 1.0 和 4.0 之间！",
       "小头螺距必须在 1.0 和 4.0 之间！", kNotANumber, dental({})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 159, "0.999", "1", "4", "4.001", "大头螺距必须在 1.0 和 4.0 之间！",
       "大头螺距必须在 1.0 和 4.0 之间！", kNotANumber, dental({})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 155, "0.999", "1", "6", "6.001", "锥度必须在 1.0 和 6.0 之间！",
       "锥度必须在 1.0 和 6.0 之间！", kNotANumber, dental({})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 156, "-0.001", "0", "2147483.646", "2147483.647",
       "小头直径太小，请重新输入！", "小头直径太大，请重新输入！", kNotANumber, dental({})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 158, "0", "0.001", "2147483.646", "2147483.647",
       "螺纹长度必须大于0！", "螺纹长度太大，请重新输入！", kNotANumber, dental({{302, "0.002"}})},
      {"dental file", IDD_CREATE_DENTAL_FILE_TSK, 302, "0.001", "0.0011", "2147483.646", "2147483.647",
       "请输入值: 牙锉每转一圈, W轴走多少！", "牙锉每转一圈, W轴走的距离太大！", kNotANumber, dental({})},
      // The drop hole: the straight part above the thickness has OK's own message.
      {"drop hole", IDD_CREATE_COUNTERSINK_EX, 477, "-0.001", "0", "1000", "1000.001", reals("0", "1000"),
       reals("0", "1000"), kNotANumber, {{478, "1000"}, {479, "10"}}},
      {"drop hole", IDD_CREATE_COUNTERSINK_EX, 478, "-0.001", "0", "1000", "1000.001", reals("0", "1000"),
       reals("0", "1000"), kNotANumber, {{477, "0"}, {479, "10"}}},
      {"drop hole", IDD_CREATE_COUNTERSINK_EX, 479, "-0.001", "0", "60", "60.001", reals("0", "60"),
       reals("0", "60"), kNotANumber, {{477, "10"}, {478, "20"}}},
      {"taper machine", IDD_SELECT_CARD_EX_SETPARAM, IDC_TAPER_H1, "-0.001", "0", "2000", "2000.001",
       reals("0", "2000"), reals("0", "2000"), kNotANumber},
      {"taper machine", IDD_SELECT_CARD_EX_SETPARAM, IDC_TAPER_H2, "-0.001", "0", "500", "500.001", reals("0", "500"),
       reals("0", "500"), kNotANumber},
      {"taper machine", IDD_SELECT_CARD_EX_SETPARAM, IDC_TAPER_R1, "-0.001", "0", "50", "50.001", reals("0", "50"),
       reals("0", "50"), kNotANumber},
      // The rotary step file keeps length and speed as thousandths in 32-bit fields.
      {"rotary step", IDD_MOTOR5_POINT, IDC_MOTOR5_LENGTH, "-2147483.648", "-2147483.647", "2147483.647",
       "2147483.648", reals("-2147483.647", "2147483.647"), reals("-2147483.647", "2147483.647"), kNotANumber},
      {"rotary step", IDD_MOTOR5_POINT, IDC_MOTOR5_SPEED, "-0.001", "0", "2147483.647", "2147483.648",
       reals("0", "2147483.647"), reals("0", "2147483.647"), kNotANumber},
      {"wire change", IDD_EDIT_WIRECHANGE, IDC_WC_LENGTH, "-0.001", "0", "500", "500.001", reals("0", "500"),
       reals("0", "500"), kNotANumber},
      {"wire change", IDD_EDIT_WIRECHANGE, IDC_WC_RADIUS, "-0.001", "0", "10", "10.001", reals("0", "10"),
       reals("0", "10"), kNotANumber},
      {"wire change", IDD_EDIT_WIRECHANGE, IDC_WC_GAP, "-0.001", "0", "0.1", "0.101", reals("0", "0.1"),
       reals("0", "0.1"), kNotANumber},
      {"corner clearing path", IDD_EDIT_CLEARANGLE, IDC_CA_LENGTH1, "-0.001", "0", "20", "20.001", reals("0", "20"),
       reals("0", "20"), kNotANumber},
      {"corner clearing path", IDD_EDIT_CLEARANGLE, IDC_CA_LENGTH2, "-0.001", "0", "20", "20.001", reals("0", "20"),
       reals("0", "20"), kNotANumber},
      {"corner clearing path (radius)", IDD_EDIT_CLEARANGLE, IDC_CA_RADIUS, "-0.001", "0", "20", "20.001", reals("0", "20"),
       reals("0", "20"), kNotANumber},
      {"corner clearing path", IDD_EDIT_CLEARANGLE, IDC_CA_RANGE, "-0.001", "0", "180", "180.001",
       reals("0", "180"), reals("0", "180"), kNotANumber},
      {"offset node", IDD_EDIT_OFFSETNODE, IDC_ON_START_ANGLE, "-0.001", "0", "60", "60.001", reals("0", "60"),
       reals("0", "60"), kNotANumber},
      {"offset node", IDD_EDIT_OFFSETNODE, IDC_ON_END_ANGLE, "-0.001", "0", "60", "60.001", reals("0", "60"),
       reals("0", "60"), kNotANumber},
      // The wire radius is a compensation: the compensation's ends.
      {"wire radius", IDD_EDIT_DUIDAO_ADDMUSI, IDC_ADDMUSI_RADIUS, "-0.001", "0", "10", "10.001", reals("0", "10"),
       reals("0", "10"), kNotANumber},
      // Cone and taper calculators: the taper path's guide-wheel distances and angle, the
      // workpiece's thickness, the measured diameters; the elevation below 1 mm is the
      // computation's own message where the page computes from a measured cone.
      {"cone calculator", 229, 366, "0.999", "1", "2000", "2000.001", errElevation, reals("1", "2000"), kNotANumber, oneCone},
      {"cone calculator", 229, 367, "-0.001", "0", "500", "500.001", reals("0", "500"), reals("0", "500"), kNotANumber, oneCone},
      {"cone calculator", 229, 368, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, oneCone},
      {"cone calculator", 229, 369, "-60.001", "-60", "60", "60.001", reals("-60", "60"), reals("-60", "60"), kNotANumber, oneCone},
      {"cone calculator", 229, 370, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, oneCone},
      {"cone calculator", 229, 372, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, oneCone},
      {"cone calculator", 229, 1038, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, oneCone},
      {"cone calculator", 229, 374, "-1.0000000000001e100", "-1e100", "1e100", "1.0000000000001e100", reals("-1e+100", "1e+100"), reals("-1e+100", "1e+100"), kNotANumber, oneCone},
      {"cone calculator", 229, 375, "-1.0000000000001e100", "-1e100", "1e100", "1.0000000000001e100", reals("-1e+100", "1e+100"), reals("-1e+100", "1e+100"), kNotANumber, oneCone},
      {"cone calculator (elevation)", 229, 366, "0.999", "1", "2000", "2000.001", reals("1", "2000"), reals("1", "2000"), kNotANumber},
      {"cone calculator (elevation)", 229, 367, "-0.001", "0", "500", "500.001", reals("0", "500"), reals("0", "500"), kNotANumber, {}},
      {"cone calculator (elevation)", 229, 369, "-60.001", "-60", "60", "60.001", reals("-60", "60"), reals("-60", "60"), kNotANumber, {}},
      {"cone calculator (two angles)", 229, 366, "0.999", "1", "2000", "2000.001", reals("1", "2000"), reals("1", "2000"), kNotANumber},
      {"cone calculator (two angles)", 229, 384, "-90.001", "-90", "90", "90.001", reals("-90", "90"), reals("-90", "90"), kNotANumber, {}},
      {"cone calculator (two angles)", 229, 368, "-90.001", "-90", "90", "90.001", reals("-90", "90"), reals("-90", "90"), kNotANumber, {{384, "6"}}},
      {"taper calculator", 175, 304, "0.999", "1", "2000", "2000.001", errElevation, reals("1", "2000"), kNotANumber, twoCones},
      {"taper calculator", 175, 367, "-0.001", "0", "500", "500.001", reals("0", "500"), reals("0", "500"), kNotANumber, twoCones},
      {"taper calculator", 175, 305, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 306, "-60.001", "-60", "60", "60.001", reals("-60", "60"), reals("-60", "60"), kNotANumber, twoCones},
      {"taper calculator", 175, 307, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 309, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 310, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 373, "0.999", "1", "2000", "2000.001", errElevation, reals("1", "2000"), kNotANumber, twoCones},
      {"taper calculator", 175, 374, "-0.001", "0", "500", "500.001", reals("0", "500"), reals("0", "500"), kNotANumber, twoCones},
      {"taper calculator", 175, 375, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 376, "-60.001", "-60", "60", "60.001", reals("-60", "60"), reals("-60", "60"), kNotANumber, twoCones},
      {"taper calculator", 175, 377, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 379, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      {"taper calculator", 175, 1039, "-0.001", "0", "1000", "1000.001", reals("0", "1000"), reals("0", "1000"), kNotANumber, twoCones},
      // Taper cut first form (336), taper parameters (and 3-bit), 3-bit path editors, Tornas, HF and Pellix libraries.
      {"taper cut (first form)", 336, 209, "-0.001", "0", "10000", "10000.001", reals("0", "10000"),
       reals("0", "10000"), kNotANumber, height},
      {"taper cut (first form)", 336, 216, "-0.001", "0", "1", "1.001", reals("0", "1"), reals("0", "1"), kNotANumber,
       height},
      {"taper cut (first form)", 336, 219, "0.999", "1", "1000", "1000.001", workpieceHeight, reals("0", "1000"),
       kNotANumber},
      {"taper cut (first form)", 336, 223, "-0.001", "0", "60", "60.001", reals("0", "60"), reals("0", "60"),
       kNotANumber, height},
      finite("taper cut (first form)", 336, 222, height),
      {"taper parameters", IDD_TAPER_CN, 209, "-0.001", "0", "10000", "10000.001", reals("0", "10000"),
       reals("0", "10000"), kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 216, "-5.001", "-5", "5", "5.001", reals("-5", "5"), reals("-5", "5"),
       kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 217, "-1e309", "-1e308", "2000", "2000.001", kNotANumber,
       own(SharedText::ErrGuideDistanceBig), kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 218, "-0.001", "0", "800", "800.001", own(SharedText::RangeGuideToTable),
       own(SharedText::RangeGuideToTable), kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 219, "0.999", "1", "1000", "1000.001", workpieceHeight, workpieceHeight,
       kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 219, "-1000.001", "-1000", "-1", "-0.999", workpieceHeight, workpieceHeight,
       kNotANumber},
      {"taper parameters", IDD_TAPER_CN, 220, "-0.001", "0", "100", "100.001", own(SharedText::RangeGuideWheelRadius),
       own(SharedText::RangeGuideWheelRadius), kNotANumber},
      finite("taper parameters", IDD_TAPER_CN, 223),
      finite("taper parameters", IDD_TAPER_CN, 222),
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 209, "-0.001", "0", "100", "100.001", reals("0", "100"),
       reals("0", "100"), kNotANumber, taper3Bit},
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 216, "-0.001", "0", "0.2", "0.201", reals("0", "0.2"),
       reals("0", "0.2"), kNotANumber, taper3Bit},
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 217, "-1e309", "-1e308", "2000", "2000.001", kNotANumber,
       own(SharedText::ErrGuideDistanceBig), kNotANumber, taper3Bit},
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 218, "-0.001", "0", "800", "800.001",
       own(SharedText::RangeGuideToTable), own(SharedText::RangeGuideToTable), kNotANumber, taper3Bit},
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 219, "0.999", "1", "1000", "1000.001", workpieceHeight,
       workpieceHeight, kNotANumber, taper3Bit},
      {"taper parameters (3-bit)", IDD_TAPER_MURSEL, 220, "-0.001", "0", "100", "100.001",
       own(SharedText::RangeGuideWheelRadius), own(SharedText::RangeGuideWheelRadius), kNotANumber, taper3Bit},
      finite("taper parameters (3-bit)", IDD_TAPER_MURSEL, 223, taper3Bit),
      {"3-bit path", IDD_PATH3BIT_CN, 209, "-0.001", "0", "100000", "100000.001", reals("0", "100000"),
       reals("0", "100000"), kNotANumber},
      {"3-bit path", IDD_PATH3BIT_CN, 216, "-0.001", "0", "0.2", "0.201", reals("0", "0.2"), reals("0", "0.2"),
       kNotANumber},
      {"3-bit path", IDD_PATH3BIT_CN, 217, "-0.001", "0", "10", "10.001", reals("0", "10"), reals("0", "10"),
       kNotANumber},
      finite("3-bit path", IDD_PATH3BIT_CN, 220),
      finite("3-bit path", IDD_PATH3BIT_CN, 221),
      finite("3-bit path", IDD_PATH3BIT_CN, 214),
      {"3-bit path (Mursel)", IDD_PATH3BIT_MURSEL, 209, "-0.001", "0", "100000", "100000.001", reals("0", "100000"),
       reals("0", "100000"), kNotANumber},
      {"3-bit path (Mursel)", IDD_PATH3BIT_MURSEL, 216, "-0.001", "0", "0.2", "0.201", reals("0", "0.2"),
       reals("0", "0.2"), kNotANumber},
      {"3-bit path (Mursel)", IDD_PATH3BIT_MURSEL, 217, "-0.001", "0", "10", "10.001", reals("0", "10"),
       reals("0", "10"), kNotANumber},
      finite("3-bit path (Mursel)", IDD_PATH3BIT_MURSEL, 220),
      {"Tornas library", IDD_PARAMLIB_TORNAS, 243, "-0.001", "0", "1", "1.001", own(SharedText::RangeOffset),
       own(SharedText::RangeOffset), kNotANumber, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 211, "-1e309", "-1e308", "900", "900.001", kNotANumber, "脉宽不得大于900!",
       kNotANumber, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 1036, "-1e309", "-1e308", "900", "900.001", kNotANumber,
       "脉间不得大于900!", kNotANumber, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 515, "-1e309", "-1e308", "900", "900.001", kNotANumber,
       "组间不得大于900!", kNotANumber, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 517, "-1e309", "-1e308", "900", "900.001", kNotANumber,
       "负脉宽不得大于900!", kNotANumber, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 516, "-1", "0", "4294967295", "4294967296", kUInt, kUInt, kUInt, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 518, "-1", "0", "4294967295", "4294967296", kUInt, kUInt, kUInt, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 1043, "-1", "0", "250", "251", kUInt, own(SharedText::RangeTracking),
       kUInt, tornasTimes},
      {"Tornas library", IDD_PARAMLIB_TORNAS, 1044, "-0.001", "0", "500", "500.001", own(SharedText::RangeSpeedLimit),
       own(SharedText::RangeSpeedLimit), kNotANumber, tornasTimes},
      {"HF library", IDD_PARAMLIB_HF, 243, "-0.001", "0", "1", "1.001", own(SharedText::RangeOffset),
       own(SharedText::RangeOffset), kNotANumber},
      {"HF library", IDD_PARAMLIB_HF, 1043, "-1", "0", "250", "251", kUInt, own(SharedText::RangeTracking), kUInt},
      {"HF library", IDD_PARAMLIB_HF, 1044, "-0.001", "0", "500", "500.001", own(SharedText::RangeSpeedLimit),
       own(SharedText::RangeSpeedLimit), kNotANumber},
      {"Pellix library", IDD_PARAMLIB_PELLIX, 243, "-0.001", "0", "1", "1.001", own(SharedText::RangeOffset),
       own(SharedText::RangeOffset), kNotANumber},
      {"Pellix library", IDD_PARAMLIB_PELLIX, 1043, "-1", "0", "250", "251", kUInt, own(SharedText::RangeTracking),
       kUInt},
      {"Pellix library", IDD_PARAMLIB_PELLIX, 1044, "-0.001", "0", "500", "500.001", own(SharedText::RangeSpeedLimit),
       own(SharedText::RangeSpeedLimit), kNotANumber},
  };
  for (const auto& row : rows) {
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr) << row.dialog;
    kes::ui::testing::CheckFieldRange(*driver, row, [&](const auto& texts, UINT& templateId, bool& stayedOpen) {
      Press(*dialog, templateId, stayedOpen, texts);
    });
  }
}

}  // namespace

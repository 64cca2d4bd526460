// Every number field of Horvik's dialogs whose values go into paths, tasks and drawings refuses a
// text that is no finite number ("nan", "inf", an overflow, letters): the library's message, and
// the dialog stays open. Every whole-number field refuses a number its member cannot hold.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/commands/draw/NcDlgText.h"
#include "standalone/commands/draw/NcDlgDrawCurves.h"
#include "standalone/commands/draw/tests/DialogInput.h"
#include "standalone/commands/edit/NcDlgChamfer.h"
#include "standalone/commands/edit/NcDlgEditEntity.h"
#include "standalone/commands/path/NcCmdPathWizard.h"
#include "standalone/commands/path/NcDlgEditProcessPath.h"
#include "standalone/commands/path/NcDlgPathWizard.h"
#include "standalone/commands/path/NcSendPanels.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"

namespace {

using kes::ui::DialogAccess;

constexpr const char* kNotANumber = "Please enter a number.";
const char* const kBadTexts[] = {"nan", "inf", "-inf", "1e999", "-1e400", "abc", "NaN(0)"};

using kes::ui::testing::TypeAndPress;
using Texts = std::vector<std::pair<int, std::string>>;

class NumericFieldsTest : public path_test::PathFixture {
 protected:
  // The dialogs, each opened as its command opens it, the button that reads their fields and a
  // choice that lets the fields be read. Panels, which stay open, type and read in press.
  struct DialogRun {
    const char* name;
    int button;
    std::function<INT_PTR()> run;
    int check = 0;
    TypeAndPress press = nullptr;
  };
  // The entity alone in the drawing (which holds its own object), edited as a double click edits it.
  INT_PTR EditAlone(CAcDbEntity* entity) {
    view.db.RemoveAll();
    Enter({entity});
    return NcRunEditDialog(Entities().front(), nullptr, &view);
  }
  // A closed square path of side 10.
  static CAcDbPath* SquarePath() {
    auto* p = new CAcDbPath;
    const CAcGePoint2d c[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 4; ++i) p->GetGePath()->AddCurve(new CAcGeLine2d(c[i], c[i + 1]));
    p->GetGePath()->SetClosed(1);
    return p;
  }
  template <class Dialog, class Entity>
  static INT_PTR DrawCurve(NcCurveDialog kind) {
    const NcCurveDialogRow& row = NcCurveDialogRowOf(kind);
    Entity entity;
    return Dialog(g_pNcLangStrings->TemplateOf(row.templateZh, row.templateEn), &entity).DoModal();
  }
  // A panel's fields typed; a field is read as the focus leaves it for the Cancel button, which is
  // not pressed. Every other field then holds a number: what one field gives the others stays finite.
  template <class Panel>
  static void TypeAndLeave(Panel& panel, const Texts& texts, const std::vector<int>& fields) {
    for (const auto& [id, text] : texts) {
      draw_test::SetControl(panel, id, text.c_str());
      ::SetFocus(panel.GetDlgItem(IDCANCEL)->m_hWnd);
    }
    for (int id : fields) {
      if (std::any_of(texts.begin(), texts.end(), [id](const auto& t) { return t.first == id; })) continue;
      CString shown;
      panel.GetDlgItemText(id, shown);
      const char* begin = shown;
      char* end = nullptr;
      const double v = std::strtod(begin, &end);
      EXPECT_TRUE(end != begin && *end == '\0' && std::isfinite(v)) << id << " shows " << begin;
    }
  }
  // PATHWIZARD walked round a square of side 10 to its last step, whose fields are typed before
  // Finish; a question about a small value takes its default answer, Yes.
  void WizardFinish(const Texts& texts, UINT& templateId, bool& stayedOpen) {
    view.db.RemoveAll();
    EnterSquare(10);
    g_pNcSettings->m_doLastPointX = 5;
    g_pNcSettings->m_doLastPointY = -5;
    auto* wizard = Start<CNcCmdPathWizard>();
    view.running->OnRButtonDown(0, 0, 0);
    Click(5, 0);
    Move(9, 0.2);
    Click(9, 0.2);
    draw_test::ClickControl(*wizard->step3, kNcWizNext);
    CDlgPathWizardStep4& step4 = *wizard->step4;
    templateId = step4.GetTemplateID();
    for (const auto& [id, text] : texts) draw_test::SetControl(step4, id, text.c_str());
    draw_test::ClickControl(step4, kNcWizFinish);
    stayedOpen = Running();
    Esc();
  }
  const DialogRun* Find(const std::string& name) {
    if (runs.empty())
      runs = {
          {"gear (GEAR)", kNcGearPreviewButton, [this] { return CNcDlgGear(&view.viewport).DoModal(); }},
          {"3B pass", IDOK,
           [this] {
             CNcDlg3BParam dlg;
             const INT_PTR result = dlg.DoModal();
             if (result == IDOK) passRecord = dlg.m_param;
             return result;
           }},
          // An offset side chosen: without one the count is put back with a message of its own.
          {"multi-pass path", IDOK, [] { return CNcDlgEditProcessPath().DoModal(); }, kNcPpOffsetLeft},
          {"multi-pass 3B path (CREATENTIMES3B)", IDOK, [] { return CNcDlgEditProcessPath3B().DoModal(); },
           kNcPpOffsetLeft},
          // The preview reads the fields; insert only adds what the preview built.
          {"text (TEXT)", kNcTextPreview, [] {
             return CNcDlgText(g_pNcLangStrings->TemplateOf(kNcTextDialogZh, kNcTextDialogEn), nullptr, nullptr)
                 .DoModal();
           }},
          {"line (edit)", IDOK, [this] { return EditAlone(L(0, 0, 1, 0)); }},
          {"arc (edit)", IDOK, [this] { return EditAlone(new CAcDbArc(CAcGePoint2d(0, 0), 2, 0, 1, 0)); }},
          {"circle (edit)", IDOK, [this] { return EditAlone(new CAcDbCircle(CAcGePoint2d(0, 0), 2)); }},
          {"point (edit)", IDOK, [this] { return EditAlone(new CAcDbPoint(CAcGePoint2d(1, 1))); }},
          {"path (edit)", IDOK, [this] { return EditAlone(SquarePath()); }, kNcEditRadio1},
          {"ellipse (edit)", IDOK, [this] { return EditAlone(new CAcDbEllipse); }},
          {"Archimedes (ARCHIMEDES)", IDOK,
           [] { return DrawCurve<CNcDlgDrawArchimedes, CAcDbArchimedes>(NcCurveDialog::Archimedes); }},
          {"cycloid (CYCLOID)", IDOK, [] { return DrawCurve<CNcDlgDrawCycloid, CAcDbCycloid>(NcCurveDialog::Cycloid); }},
          {"involute (INVOLUTE)", IDOK,
           [] { return DrawCurve<CNcDlgDrawInvolute, CAcDbInvolute>(NcCurveDialog::Involute); }},
          {"hyperbola (HYPERBOLA)", IDOK,
           [] { return DrawCurve<CNcDlgDrawHyperbola, CAcDbHyperbola>(NcCurveDialog::Hyperbola); }},
          {"parabola (PARABOLA)", IDOK,
           [] { return DrawCurve<CNcDlgDrawParabola, CAcDbParabola>(NcCurveDialog::Parabola); }},
          {"send taper panel (SENDCUTTASKConic)", IDOK, nullptr, 0,
           [](const Texts& texts, UINT& templateId, bool& stayedOpen) {
             CNcDlgSendTaper panel(nullptr);
             ASSERT_TRUE(panel.CreateAndShow(nullptr));
             templateId = panel.GetTemplateID();
             for (const auto& [id, text] : texts) draw_test::SetControl(panel, id, text.c_str());
             draw_test::ClickControl(panel, IDOK);
             stayedOpen = panel.IsWindowVisible();
             panel.DestroyWindow();
           }},
          {"path wizard, last step (PATHWIZARD)", kNcWizFinish, nullptr, 0,
           [this](const Texts& texts, UINT& templateId, bool& stayedOpen) { WizardFinish(texts, templateId, stayedOpen); }},
          {"chamfer panel (CHAMFER)", 0, nullptr, 0,
           [](const Texts& texts, UINT& templateId, bool& stayedOpen) {
             CNcDlgChamfer panel;
             ASSERT_TRUE(panel.CreateAndShow(nullptr));
             templateId = panel.GetTemplateID();
             TypeAndLeave(panel, texts, {kNcChamferD1, kNcChamferD2, kNcChamferA, kNcChamferL});
             stayedOpen = panel.IsWindowVisible();
             panel.DestroyWindow();
           }},
      };
    for (const DialogRun& r : runs)
      if (name == r.name) return &r;
    return nullptr;
  }
  std::vector<DialogRun> runs;
  CTrackParam passRecord;  // what the 3B pass dialog handed back on OK
};

TEST_F(NumericFieldsTest, NumberFieldsRefuseTextsThatAreNoFiniteNumber) {
  // The gear fields whose texts are kept as typed, and the placement of the outline; the gear
  // computes its root lead arc from the module, the rack takes it as typed.
  const std::vector<int> gearFields = {kNcGearModule, kNcGearPressureAngle, kNcGearAddendumCoef, kNcGearClearanceCoef,
                                       kNcGearTipLeadArc, kNcGearX, kNcGearY, kNcGearDegrees,
                                       kNcGearRadians, kNcGearModification};
  std::vector<int> rackFields(gearFields.begin(), gearFields.end() - 1);
  rackFields.push_back(kNcGearRootLeadArc);
  const CNcLangStrings& lang = *g_pNcLangStrings;
  const std::vector<int> passFields = {kNcPpBossLength, kNcPpWireOffset, kNcPpOverCut, kNcPpAllowance};
  const struct {
    const char* name;
    UINT templateId;
    int button;  // the button that reads the fields
    std::vector<int> fields;
    std::function<INT_PTR()> run;
  } rows[] = {
      {"multi-pass path", lang.TemplateOf(kNcEditProcessPathChinese, kNcEditProcessPathEnglish), IDOK, passFields,
       [] { return CNcDlgEditProcessPath().DoModal(); }},
      {"multi-pass 3B path (CREATENTIMES3B)", lang.TemplateOf(kNcEditProcessPath3BChinese, kNcEditProcessPath3BEnglish),
       IDOK, passFields,
       [] { return CNcDlgEditProcessPath3B().DoModal(); }},
      {"3B pass", kNc3BParamDialog, IDOK, {kNc3BOffset, kNc3BMaxSpeed}, [] { return CNcDlg3BParam().DoModal(); }},
      {"gear (GEAR)", lang.TemplateOf(kNcGearDialogChinese, kNcGearDialogEnglish), kNcGearPreviewButton, gearFields,
       [this] { return CNcDlgGear(&view.viewport).DoModal(); }},
      {"gear rack (GEARBAR)", lang.TemplateOf(kNcGearRackDialogChinese, kNcGearRackDialogEnglish), IDOK, rackFields,
       [] { return CNcDlgGearRack().DoModal(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    driver.OnDialog([&](DialogAccess& d) {
      EXPECT_EQ(d.TemplateId(), row.templateId);
      for (int field : row.fields) {
        std::string before;
        for (const auto& c : d.Controls())
          if (c.id == field) before = c.value;
        for (const char* text : kBadTexts) {
          SCOPED_TRACE(std::to_string(field) + " \"" + text + "\"");
          const size_t shown = driver.MessageBoxTexts().size();
          ASSERT_TRUE(d.SetText(field, text, nullptr));
          ASSERT_TRUE(d.Click(row.button, nullptr));
          ASSERT_TRUE(d.IsOpen());
          // The angle fields also read each other as the focus leaves them: the same message.
          const auto& texts = driver.MessageBoxTexts();
          ASSERT_GT(texts.size(), shown);
          for (size_t k = shown; k < texts.size(); ++k) EXPECT_EQ(texts[k], kNotANumber);
        }
        ASSERT_TRUE(d.SetText(field, before, nullptr));
      }
      d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(row.run(), IDCANCEL);
  }
}

TEST_F(NumericFieldsTest, WholeNumberFieldsRefuseWhatTheirRecordCannotHold) {
  const char* const kUInt = "Please enter a positive integer.";
  const char* const kHuge = "99999999999";
  const CNcLangStrings& lang = *g_pNcLangStrings;
  const UINT gear = lang.TemplateOf(kNcGearDialogChinese, kNcGearDialogEnglish);
  const UINT passes = lang.TemplateOf(kNcEditProcessPathChinese, kNcEditProcessPathEnglish);
  const UINT passes3B = lang.TemplateOf(kNcEditProcessPath3BChinese, kNcEditProcessPath3BEnglish);
  // message nullptr: the field is read as it is typed and puts its count back at once.
  const struct {
    const char* dialog;
    UINT templateId;
    int field;
    const char* text;
    const char* message;
  } rows[] = {
      {"gear (GEAR)", gear, kNcGearTeeth, kHuge, kUInt},
      {"gear (GEAR)", gear, kNcGearTeeth, "-1", kUInt},
      {"gear (GEAR)", gear, kNcGearValidTeeth, kHuge, kUInt},
      {"3B pass", kNc3BParamDialog, kNc3BVF, kHuge, kUInt},
      {"3B pass", kNc3BParamDialog, kNc3BCode, kHuge, kUInt},
      {"multi-pass path", passes, kNcPpCutTimes, kHuge, nullptr},
      // Wrapped into an int this would read as 1.
      {"multi-pass path", passes, kNcPpCutTimes, "4294967297", nullptr},
      {"multi-pass 3B path (CREATENTIMES3B)", passes3B, kNcPpCutTimes, "4294967297", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.dialog) + " " + std::to_string(row.field) + " \"" + row.text + "\"");
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr);
    const size_t shown = driver.MessageBoxTexts().size();
    bool stayedOpen = false;
    UINT templateId = 0;
    std::string before, after;
    driver.OnDialog([&](DialogAccess& d) {
      templateId = d.TemplateId();
      auto value = [&] {
        for (const auto& c : d.Controls())
          if (c.id == row.field) return c.value;
        return std::string("<none>");
      };
      if (dialog->check != 0) {
        ASSERT_TRUE(d.SetCheck(dialog->check, true, nullptr));
      }
      before = value();
      ASSERT_TRUE(d.SetText(row.field, row.text, nullptr));
      after = value();
      if (row.message != nullptr) {
        ASSERT_TRUE(d.Click(dialog->button, nullptr));
        stayedOpen = d.IsOpen();
      }
      d.Click(IDCANCEL, nullptr);
    });
    EXPECT_EQ(dialog->run(), IDCANCEL);
    EXPECT_EQ(templateId, row.templateId);
    const auto& texts = driver.MessageBoxTexts();
    if (row.message == nullptr) {
      EXPECT_EQ(after, before);
      EXPECT_EQ(texts.size(), shown);
      continue;
    }
    EXPECT_TRUE(stayedOpen);
    ASSERT_GT(texts.size(), shown);
    for (size_t k = shown; k < texts.size(); ++k) EXPECT_EQ(texts[k], row.message);
  }
}

// The largest angles the edit dialogs take are stored as finite angles: an arc's ends stay on its
// circle, a line keeps its length.
TEST_F(NumericFieldsTest, TheLargestAnglesTypedIntoTheEditDialogsLeaveTheEntitiesFinite) {
  const struct {
    const char* dialog;
    int field;
    const char* text;
  } rows[] = {{"arc (edit)", kNcEditPolarX, "1e308"},
              {"arc (edit)", kNcEditPolarY, "-1e308"},
              {"line (edit)", kNcEditAngle, "1e308"},
              {"line (edit)", kNcEditAngle, "-1e308"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.dialog) + " " + std::to_string(row.field) + " \"" + row.text + "\"");
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr);
    driver.OnDialog([&](DialogAccess& d) {
      ASSERT_TRUE(d.SetText(row.field, row.text, nullptr));
      ASSERT_TRUE(d.Click(IDOK, nullptr));
    });
    EXPECT_EQ(dialog->run(), IDOK);
    ASSERT_EQ(Entities().size(), 1u);
    if (auto* arc = dynamic_cast<CAcDbArc*>(Entities().front())) {
      const CAcGeArc2d& a = arc->GetGeArc();
      for (double angle : {a.GetStartAngle(), a.GetEndAngle()}) {
        EXPECT_TRUE(angle >= 0 && angle <= 2 * 3.141592653589793) << angle;
        const CAcGePoint2d end(a.Center().x + a.GetRadius() * std::cos(angle),
                               a.Center().y + a.GetRadius() * std::sin(angle));
        EXPECT_NEAR(end.DistanceTo(a.Center()), 2.0, 1e-9);
      }
    } else {
      auto* line = dynamic_cast<CAcDbLine*>(Entities().front());
      ASSERT_NE(line, nullptr);
      EXPECT_NEAR(line->GetStart().DistanceTo(line->GetEnd()), 1.0, 1e-9);
    }
  }
}

// One table over the number fields of Horvik's path-parameter, gear and text dialogs: each field
// takes both ends of its range, refuses a value just beyond each end with the dialog's usual
// message and refuses text that is no number. The speed limit has the controller's ends.
TEST_F(NumericFieldsTest, EachFieldTakesTheEndsOfItsRangeAndRefusesJustBeyondThem) {
  const std::string kUInt = "Please enter a positive integer.";
  const auto ints = [](int lo, int hi) {
    return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) + ".";
  };
  const auto reals = [](const char* lo, const char* hi) {
    return std::string("Please enter a number between ") + lo + " and " + hi + ".";
  };
  const CNcLangStrings& lang = *g_pNcLangStrings;
  const UINT gear = lang.TemplateOf(kNcGearDialogChinese, kNcGearDialogEnglish);
  const UINT passes = lang.TemplateOf(kNcEditProcessPathChinese, kNcEditProcessPathEnglish);
  const std::string module(lang.Text(NcText::GearModuleRange));
  const UINT text = lang.TemplateOf(kNcTextDialogZh, kNcTextDialogEn);
  // Fields that take any finite number; the rotation in radians as far as its degrees stay finite.
  const auto finite = [](const char* dialog, UINT templateId, int field) {
    return kes::ui::testing::FieldRange{dialog,        templateId,    field,      "-1e309", "-1e308", "1e308",
                                        "1e309",       kNotANumber,   kNotANumber, kNotANumber};
  };
  const auto radians = [&](const char* dialog, UINT templateId, int field) {
    return kes::ui::testing::FieldRange{dialog, templateId, field, "-3.1e306", "-3e306", "3e306", "3.1e306",
                                        reals("-3e+306", "3e+306"), reals("-3e+306", "3e+306"), kNotANumber};
  };
  const auto curve = [&](NcCurveDialog kind) {
    return lang.TemplateOf(NcCurveDialogRowOf(kind).templateZh, NcCurveDialogRowOf(kind).templateEn);
  };
  const auto gearText = [&](NcText id) { return std::string(lang.Text(id)); };
  const UINT lineEdit = lang.TemplateOf(190, 234), arcEdit = lang.TemplateOf(191, 227);
  const UINT circleEdit = lang.TemplateOf(195, 229), pointEdit = lang.TemplateOf(192, 238);
  const UINT ellipseEdit = lang.TemplateOf(196, 231), pathEdit = lang.TemplateOf(200, 237);
  const UINT wizard4 = lang.TemplateOf(kNcWizardTemplateZh[3], kNcWizardTemplateEn[3]);
  const UINT chamfer = lang.TemplateOf(kNcChamferChinese, kNcChamferEnglish);
  const kes::ui::testing::FieldRange rows[] = {
      {"3B pass", kNc3BParamDialog, kNc3BVF, "-1", "0", "200", "201", kUInt, ints(0, 200), kUInt},
      {"3B pass", kNc3BParamDialog, kNc3BCode, "-1", "0", "7", "8", kUInt, ints(0, 7), kUInt},
      // The speed limit has no range: any finite number arrives in the pass record.
      {"3B pass", kNc3BParamDialog, kNc3BMaxSpeed, "-1e309", "-1e308", "1e308", "1e309", kNotANumber, kNotANumber,
       kNotANumber, {}, kes::ui::testing::ArrivesAs([this] { return double{passRecord.m_doLimitSpeed}; })},
      {"multi-pass path", passes, kNcPpBossLength, "-0.001", "0", "100000", "100000.001", reals("0", "100000"),
       reals("0", "100000"), kNotANumber},
      {"multi-pass path", passes, kNcPpWireOffset, "-0.001", "0", "0.2", "0.201", reals("0", "0.2"),
       reals("0", "0.2"), kNotANumber},
      {"multi-pass path", passes, kNcPpOverCut, "-0.001", "0", "10", "10.001", reals("0", "10"), reals("0", "10"),
       kNotANumber},
      {"gear (GEAR)", gear, kNcGearModule, "0.049", "0.05", "50", "50.01", module, module, kNotANumber},
      // The text's width field is hidden and disabled: nothing can be typed there.
      {"text (TEXT)", text, kNcTextSpacing, "-0.001", "0", "1000", "1000.001", reals("0", "1000"),
       reals("0", "1000"), kNotANumber},
      {"text (TEXT)", text, kNcTextHeight, "0.099", "0.1", "1000", "1000.001", reals("0.1", "1000"),
       reals("0.1", "1000"), kNotANumber},
      // Entity edit, curve, gear, send taper, path wizard and chamfer dialogs and panels.
      finite("line (edit)", lineEdit, kNcEditX), finite("line (edit)", lineEdit, kNcEditY),
      finite("line (edit)", lineEdit, kNcEditEndX), finite("line (edit)", lineEdit, kNcEditEndY),
      finite("line (edit)", lineEdit, kNcEditPolarX), finite("line (edit)", lineEdit, kNcEditPolarY),
      finite("line (edit)", lineEdit, kNcEditRadius), finite("line (edit)", lineEdit, kNcEditAngle),
      finite("arc (edit)", arcEdit, kNcEditX), finite("arc (edit)", arcEdit, kNcEditY),
      {"arc (edit)", arcEdit, kNcEditRadius, "0.099", "0.1", "1000", "1000.001", reals("0.1", "1000"),
       reals("0.1", "1000"), kNotANumber},
      finite("arc (edit)", arcEdit, kNcEditPolarX), finite("arc (edit)", arcEdit, kNcEditPolarY),
      finite("circle (edit)", circleEdit, kNcEditX), finite("circle (edit)", circleEdit, kNcEditY),
      {"circle (edit)", circleEdit, kNcEditRadius, "0.099", "0.1", "1000", "1000.001", reals("0.1", "1000"),
       reals("0.1", "1000"), kNotANumber},
      finite("point (edit)", pointEdit, kNcEditX), finite("point (edit)", pointEdit, kNcEditY),
      finite("path (edit)", pathEdit, kNcEditLeftValue), finite("path (edit)", pathEdit, kNcEditRightValue),
      finite("ellipse (edit)", ellipseEdit, 1028), finite("ellipse (edit)", ellipseEdit, 1029),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), 1024),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), 1025),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), 1026),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), 1027),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), 1028),
      finite("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), kNcCurveDegrees),
      radians("Archimedes (ARCHIMEDES)", curve(NcCurveDialog::Archimedes), kNcCurveRadians),
      finite("cycloid (CYCLOID)", curve(NcCurveDialog::Cycloid), 1026),
      finite("cycloid (CYCLOID)", curve(NcCurveDialog::Cycloid), 1027),
      finite("cycloid (CYCLOID)", curve(NcCurveDialog::Cycloid), 1028),
      finite("involute (INVOLUTE)", curve(NcCurveDialog::Involute), 1026),
      finite("involute (INVOLUTE)", curve(NcCurveDialog::Involute), 1027),
      finite("involute (INVOLUTE)", curve(NcCurveDialog::Involute), 1028),
      // The hyperbola's range and semi-axes are brought into their limits by the curve's setters.
      finite("hyperbola (HYPERBOLA)", curve(NcCurveDialog::Hyperbola), 1026),
      finite("hyperbola (HYPERBOLA)", curve(NcCurveDialog::Hyperbola), 1027),
      finite("hyperbola (HYPERBOLA)", curve(NcCurveDialog::Hyperbola), 1029),
      finite("hyperbola (HYPERBOLA)", curve(NcCurveDialog::Hyperbola), 1030),
      finite("parabola (PARABOLA)", curve(NcCurveDialog::Parabola), 1016),
      finite("parabola (PARABOLA)", curve(NcCurveDialog::Parabola), 1017),
      finite("parabola (PARABOLA)", curve(NcCurveDialog::Parabola), 1018),
      finite("parabola (PARABOLA)", curve(NcCurveDialog::Parabola), 1019),
      {"parabola (PARABOLA)", curve(NcCurveDialog::Parabola), 1020, "0.00000099", "0.000001", "10000000",
       "10000000.01", reals("1e-06", "10000000"), reals("1e-06", "10000000"), kNotANumber},
      // The external gear's teeth with one valid tooth, so that the count of teeth is what is checked.
      {"gear (GEAR)", gear, kNcGearTeeth, "4", "5", "500", "501", gearText(NcText::GearTeeth5To500),
       gearText(NcText::GearTeeth5To500), kUInt, {{kNcGearValidTeeth, "1"}}},
      {"gear (GEAR)", gear, kNcGearValidTeeth, "-1", "1", "42", "43", kUInt, gearText(NcText::GearValidTeeth), kUInt},
      {"gear (GEAR)", gear, kNcGearModification, "-1e309", "-1e308", "1.249", "1.25", kNotANumber,
       gearText(NcText::GearModificationTooBig), kNotANumber},
      {"gear (GEAR)", gear, kNcGearTipLeadArc, "-0.001", "0", "0.764", "0.765", gearText(NcText::GearTipRoundNegative),
       gearText(NcText::GearTipRoundTooBig), kNotANumber},
      // h* and c* from 0 and together below z / 2 (42 teeth, c* 0.25 and h* 1 as the dialog starts).
      {"gear (GEAR)", gear, kNcGearAddendumCoef, "-0.001", "0", "20.74", "21", reals("0", "21"), reals("0", "21"),
       kNotANumber},
      {"gear (GEAR)", gear, kNcGearClearanceCoef, "-0.001", "0", "19.99", "20", reals("0", "20"), reals("0", "20"),
       kNotANumber},
      finite("gear (GEAR)", gear, kNcGearX), finite("gear (GEAR)", gear, kNcGearY),
      finite("gear (GEAR)", gear, kNcGearDegrees), radians("gear (GEAR)", gear, kNcGearRadians),
      finite("send taper panel (SENDCUTTASKConic)", lang.TemplateOf(kNcSendTaperChinese, kNcSendTaperEnglish),
             kNcHeightEdit),
      finite("path wizard, last step (PATHWIZARD)", wizard4, kNcWizX),
      finite("path wizard, last step (PATHWIZARD)", wizard4, kNcWizMil),
      finite("chamfer panel (CHAMFER)", chamfer, kNcChamferD1), finite("chamfer panel (CHAMFER)", chamfer, kNcChamferD2),
      finite("chamfer panel (CHAMFER)", chamfer, kNcChamferA), finite("chamfer panel (CHAMFER)", chamfer, kNcChamferL),
  };
  for (const auto& row : rows) {
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr);
    if (dialog->press) {
      kes::ui::testing::CheckFieldRange(driver, row, dialog->press);
      continue;
    }
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& texts, UINT& templateId, bool& stayedOpen) {
      kes::ui::testing::QueueTypeAndClick(driver, texts, dialog->button, templateId, stayedOpen, dialog->check);
      dialog->run();
    });
  }
}

}  // namespace

// Every number field of Horvik's dialogs whose values go into paths, tasks and drawings refuses a
// text that is no finite number ("nan", "inf", an overflow, letters): the library's message, and
// the dialog stays open. Every whole-number field refuses a number its member cannot hold.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ui/testing/FieldRangeTable.h"
#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/commands/draw/NcDlgText.h"
#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/commands/path/NcDlgEditProcessPath.h"

namespace {

using kes::ui::DialogAccess;

constexpr const char* kNotANumber = "Please enter a number.";
const char* const kBadTexts[] = {"nan", "inf", "-inf", "1e999", "-1e400", "abc", "NaN(0)"};

class NumericFieldsTest : public draw_test::DrawFixture {
 protected:
  // The dialogs, each opened as its command opens it, the button that reads their fields and a
  // choice that lets the fields be read.
  struct DialogRun {
    const char* name;
    int button;
    std::function<INT_PTR()> run;
    int check = 0;
  };
  const DialogRun* Find(const std::string& name) {
    if (runs.empty())
      runs = {
          {"gear (GEAR)", kNcGearPreviewButton, [this] { return CNcDlgGear(&view.viewport).DoModal(); }},
          {"3B pass", IDOK, [] { return CNcDlg3BParam().DoModal(); }},
          // An offset side chosen: without one the count is put back with a message of its own.
          {"multi-pass path", IDOK, [] { return CNcDlgEditProcessPath().DoModal(); }, kNcPpOffsetLeft},
          {"multi-pass 3B path (CREATENTIMES3B)", IDOK, [] { return CNcDlgEditProcessPath3B().DoModal(); },
           kNcPpOffsetLeft},
          // The preview reads the fields; insert only adds what the preview built.
          {"text (TEXT)", kNcTextPreview, [] {
             return CNcDlgText(g_pNcLangStrings->TemplateOf(kNcTextDialogZh, kNcTextDialogEn), nullptr, nullptr)
                 .DoModal();
           }},
      };
    for (const DialogRun& r : runs)
      if (name == r.name) return &r;
    return nullptr;
  }
  std::vector<DialogRun> runs;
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
  const kes::ui::testing::FieldRange rows[] = {
      {"3B pass", kNc3BParamDialog, kNc3BVF, "-1", "0", "200", "201", kUInt, ints(0, 200), kUInt},
      {"3B pass", kNc3BParamDialog, kNc3BCode, "-1", "0", "7", "8", kUInt, ints(0, 7), kUInt},
      {"3B pass", kNc3BParamDialog, kNc3BMaxSpeed, "-0.001", "0", "500", "500.001", reals("0", "500"),
       reals("0", "500"), kNotANumber},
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
  };
  for (const auto& row : rows) {
    const DialogRun* dialog = Find(row.dialog);
    ASSERT_NE(dialog, nullptr);
    kes::ui::testing::CheckFieldRange(driver, row, [&](const auto& texts, UINT& templateId, bool& stayedOpen) {
      driver.OnDialog([&](DialogAccess& d) {
        templateId = d.TemplateId();
        if (dialog->check != 0) {
          ASSERT_TRUE(d.SetCheck(dialog->check, true, nullptr));
        }
        for (const auto& [id, text] : texts) ASSERT_TRUE(d.SetText(id, text, nullptr));
        ASSERT_TRUE(d.Click(dialog->button, nullptr));
        stayedOpen = d.IsOpen();
        if (stayedOpen) d.Click(IDCANCEL, nullptr);
      });
      dialog->run();
    });
  }
}

}  // namespace

// Every number field of Horvik's dialogs whose values go into paths, tasks and drawings refuses a
// text that is no finite number ("nan", "inf", an overflow, letters): the library's message, and
// the dialog stays open.
#include <functional>
#include <string>
#include <vector>

#include "standalone/commands/draw/NcDlgGear.h"
#include "standalone/commands/draw/tests/DrawFixture.h"
#include "standalone/commands/path/NcDlgEditProcessPath.h"

namespace {

using kes::ui::DialogAccess;

constexpr const char* kNotANumber = "Please enter a number.";
const char* const kBadTexts[] = {"nan", "inf", "-inf", "1e999", "-1e400", "abc", "NaN(0)"};

class NumericFieldsTest : public draw_test::DrawFixture {};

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

}  // namespace

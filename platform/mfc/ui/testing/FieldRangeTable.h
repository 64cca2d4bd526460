// Test helper shared by the dialog tests of both programs: one row of a table over a dialog's
// number fields, and the check of a row (both ends taken, just beyond each end and a text that is
// no number refused with the dialog's message, the dialog still open). A row that says where a
// value is stored also shows each end taken: the dialog closed and the value arrived there.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/mfc/ui/winuser.h"

namespace kes::ui::testing {

struct FieldRange {
  const char* dialog;
  UINT templateId;
  int field;
  const char *below, *low, *high, *above;  // just beyond and at each end
  std::string belowMessage, aboveMessage, notANumber;
  std::vector<std::pair<int, const char*>> valid = {};  // texts that make the other fields pass
  // Given the text of a taken end, what is wrong with what arrived where the value is stored ("":
  // it arrived); the dialog must have closed. Rows without it check the messages only.
  std::function<std::string(const std::string& typed)> arrived = {};
};

// An arrival check that reads the stored number back: it must be the number typed.
inline std::function<std::string(const std::string&)> ArrivesAs(std::function<double()> read) {
  return [read](const std::string& typed) -> std::string {
    const double want = std::strtod(typed.c_str(), nullptr), got = read();
    if (got == want) return "";
    return "stored " + std::to_string(got) + " for " + typed;
  };
}

// Opens the row's dialog, types the texts, presses the button that reads them and cancels the
// dialog if it stayed open; tells the template shown and whether the dialog stayed open.
using TypeAndPress =
    std::function<void(const std::vector<std::pair<int, std::string>>& texts, UINT& templateId, bool& stayedOpen)>;

inline void CheckFieldRange(TestDriver& driver, const FieldRange& row, const TypeAndPress& press) {
  const struct {
    const char* text;
    const std::string* refusal;  // null: taken
  } tries[] = {{row.below, &row.belowMessage}, {row.low, nullptr},           {row.high, nullptr},
               {row.above, &row.aboveMessage}, {"5x", &row.notANumber}};
  for (const auto& t : tries) {
    SCOPED_TRACE(std::string(row.dialog) + " " + std::to_string(row.field) + " \"" + t.text + "\"");
    std::vector<std::pair<int, std::string>> texts(row.valid.begin(), row.valid.end());
    texts.emplace_back(row.field, t.text);
    const size_t before = driver.MessageBoxTexts().size();
    bool stayedOpen = false;
    UINT templateId = 0;
    press(texts, templateId, stayedOpen);
    EXPECT_EQ(templateId, row.templateId);
    const auto& shown = driver.MessageBoxTexts();
    if (t.refusal != nullptr) {
      EXPECT_TRUE(stayedOpen);
      // Fields read as they are typed say so at once as well: the same message.
      ASSERT_GT(shown.size(), before);
      for (size_t k = before; k < shown.size(); ++k) EXPECT_EQ(shown[k], *t.refusal);
    } else {
      for (size_t k = before; k < shown.size(); ++k) {
        EXPECT_NE(shown[k], row.belowMessage);
        EXPECT_NE(shown[k], row.aboveMessage);
        EXPECT_NE(shown[k].rfind("Please enter", 0), 0u) << shown[k];
      }
      if (row.arrived) {
        EXPECT_FALSE(stayedOpen) << "the dialog stayed open at a value it takes";
        EXPECT_EQ("", row.arrived(t.text));
      }
    }
  }
}

// The usual press of a modal dialog, queued for its next opening: what before does to it (if
// anything), the texts typed, the button clicked, the dialog cancelled when it stayed open.
inline void QueueTypeAndPress(TestDriver& driver, const std::vector<std::pair<int, std::string>>& texts, int button,
                              UINT& templateId, bool& stayedOpen,
                              const std::function<void(DialogAccess&)>& before = {}) {
  driver.OnDialog([&texts, button, &templateId, &stayedOpen, before](DialogAccess& d) {
    templateId = d.TemplateId();
    if (before) before(d);
    for (const auto& [id, text] : texts) ASSERT_TRUE(d.SetText(id, text, nullptr)) << id;
    ASSERT_TRUE(d.Click(button, nullptr)) << button;
    stayedOpen = d.IsOpen();
    if (stayedOpen) d.Click(IDCANCEL, nullptr);
  });
}

// The same with a check box ticked first when one is given.
inline void QueueTypeAndClick(TestDriver& driver, const std::vector<std::pair<int, std::string>>& texts, int button,
                              UINT& templateId, bool& stayedOpen, int check = 0) {
  std::function<void(DialogAccess&)> tick;
  if (check != 0) tick = [check](DialogAccess& d) { ASSERT_TRUE(d.SetCheck(check, true, nullptr)); };
  QueueTypeAndPress(driver, texts, button, templateId, stayedOpen, tick);
}

// The press of a row: queued, then run opens the dialog.
inline void TypeAndPressOnce(TestDriver& driver, const std::vector<std::pair<int, std::string>>& texts, int button,
                             UINT& templateId, bool& stayedOpen, const std::function<void()>& run,
                             const std::function<void(DialogAccess&)>& before = {}) {
  QueueTypeAndPress(driver, texts, button, templateId, stayedOpen, before);
  run();
}

}  // namespace kes::ui::testing

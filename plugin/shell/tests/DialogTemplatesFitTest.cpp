// Every dialog template of the module, and of the shared dialogs it opens, lays out its controls
// so that a user sees them whole: inside the dialog, apart from one another, their texts fitting.
// The templates come from the module's one list of registrations, and every source of the module
// or the shared dialogs that registers templates has its registration in that list, so a new
// dialog cannot be left out of the check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/mfc/ui/TemplateCheck.h"
#include "platform/mfc/ui/testing/TemplateLayoutChecks.h"
#include "plugin/shell/ModuleDialogTemplates.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every template of the module, and of the shared dialogs it opens, under each layout check: no
// control is cut off at the dialog's edges, no two controls overlap (but where a group box or a
// tab control holds the other), and every static text fits its control at the dialog's font, in
// every language. Each offending control is named.
TEST(DialogTemplatesFitTest, EveryDialogKeepsItsControlsInsideApartAndReadable) {
  RegisterModuleDialogTemplates();
  const auto all = kes::ui::RegisteredDialogTemplates();
  ASSERT_GT(all.size(), 50u);
  for (const auto& c : kes::ui::testing::kTemplateLayoutChecks)
    for (const kes::ui::DlgTemplate* t : all)
      EXPECT_EQ(c.check(*t), "") << c.name << " in template " << t->id << " \"" << (t->caption ? t->caption : "")
                                 << "\" (" << t->cx << " x " << t->cy << ")";
}

// A source that offers a registration of dialog templates ("void Register…Template…()") has one
// of them in the module's list.
TEST(DialogTemplatesFitTest, EverySourceThatRegistersTemplatesIsInTheModulesList) {
  const char* top = std::getenv("KES_SOURCE_DIR");
  ASSERT_NE(top, nullptr) << "KES_SOURCE_DIR names the checkout";
  const std::string list = ReadAll(fs::path(top) / "plugin/shell/ModuleDialogTemplates.cpp");
  ASSERT_FALSE(list.empty());
  const std::regex definition(R"(\nvoid (Register\w*Template\w*)\(\) *\{)");
  int sources = 0;
  for (const char* folder : {"plugin", "common"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(top) / folder)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || file.extension() != ".cpp") continue;
      if (file.parent_path().filename() == "tests") continue;
      const std::string text = ReadAll(file);
      std::vector<std::string> offered;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator(); ++it)
        offered.push_back((*it)[1]);
      if (offered.empty()) continue;
      ++sources;
      bool listed = false;
      for (const std::string& name : offered)
        listed = listed || std::regex_search(list, std::regex("\\b" + name + "\\b"));
      EXPECT_TRUE(listed) << file.string() << " registers dialog templates (" << offered.front()
                          << ") but is not in RegisterModuleDialogTemplates";
    }
  }
  EXPECT_GT(sources, 30);
}

}  // namespace

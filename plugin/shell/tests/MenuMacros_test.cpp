// Every item and button of the module's menu files runs one of the module's commands, as the
// host finds a command from a macro: the menu files of every language, machine type and flag
// that changes them, loaded into the host, each macro looked up as the command line does.
#include <set>
#include <string>
#include <vector>

#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostMenuBar.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/menus/MenuFile.h"
#include "plugin/shell/tests/ShellTestEnv.h"

using namespace shell_test;

namespace {
class MenuMacrosTest : public ShellFolderTest {
 protected:
  MenuMacrosTest() : ShellFolderTest("kes_menu_macros_") {}
  void TearDown() override {
    kes::ed::ResetAutomation();
    g_pGlobalParam->m_bSelvar = false;
    ShellFolderTest::TearDown();
  }
};

struct MenuCase {
  const char* name;
  bool (*writer)(CString);
  DWORD machineType;
  bool selvar;
  const char* group;  // the menu group and its pop-up's alias
};

const MenuCase kMenuCases[] = {
    {"zh0", WriteMenuFile_Chinese, 0, false, "Brennic"},  {"zh0s", WriteMenuFile_Chinese, 0, true, "Brennic"},
    {"zh2", WriteMenuFile_Chinese, 2, false, "Brennic"},  {"zh3", WriteMenuFile_Chinese, 3, false, "Brennic"},
    {"zh7", WriteMenuFile_Chinese, 7, false, "Brennic"},  {"zh8", WriteMenuFile_Chinese, 8, true, "Brennic"},
    {"en0", WriteMenuFile_English, 0, false, "Brennic"},  {"en2", WriteMenuFile_English, 2, false, "Brennic"},
    {"ru0", WriteMenuFile_Russian, 0, false, "Brennic"},  {"ru2", WriteMenuFile_Russian, 2, false, "Brennic"},
    {"new", WriteMenuFile_BrennicNew, 0, false, "BrennicNew"},
};
}  // namespace

TEST_F(MenuMacrosTest, EveryItemAndButtonOfTheMenuFilesRunsARegisteredCommand) {
  Load();
  std::set<std::string> macros, unknown;
  size_t items = 0, buttons = 0;
  for (const MenuCase& c : kMenuCases) {
    SCOPED_TRACE(c.name);
    kes::ed::ResetAutomation();
    g_pGlobalParam->m_dwOemSkin = c.machineType;
    g_pGlobalParam->m_bSelvar = c.selvar;
    const std::string path = (dir / (std::string(c.name) + ".mnu")).string();
    ASSERT_TRUE(c.writer(path.c_str()));
    std::string error;
    ASSERT_TRUE(kes::ed::LoadMenuFile(path, &error)) << error;
    while (kes::ed::RemovePopupFromMenuBar(0)) {
    }
    ASSERT_TRUE(kes::ed::InsertPopupInMenuBar(c.group, c.group, 0));
    std::vector<std::string> found;
    for (const kes::ed::MenuBarPopup& p : kes::ed::MenuBarContents())
      for (const kes::ed::MenuBarItem& it : p.items)
        if (!it.separator && !it.macro.empty()) {
          found.push_back(it.macro);
          ++items;
        }
    for (const kes::ed::ToolbarView& t : kes::ed::ToolbarContents())
      for (const kes::ed::ToolbarButtonView& b : t.buttons)
        if (!b.separator) {
          found.push_back(b.macro);
          ++buttons;
        }
    for (const std::string& m : found) {
      macros.insert(m);
      // The macro is command-line input: Enter at the prompt does nothing, its one text names
      // the command.
      std::vector<std::string> names;
      for (const kes::ui::Input& in : kes::ed::MacroInputs(m))
        if (in.kind == kes::ui::InputKind::Text) names.push_back(in.text);
      ASSERT_EQ(names.size(), 1u) << "\"" << m << "\"";
      AcEdCommand* cmd = acedRegCmds->kesLookupTyped(names[0].c_str());
      if (cmd == nullptr) unknown.insert(names[0]);
      else EXPECT_STREQ(cmd->groupName(), "TamoKestrova") << m;
    }
  }
  // The menus' pop-up items and the toolbars' buttons were all there to look at.
  EXPECT_GT(items, 200u);
  EXPECT_GT(buttons, 40u);
  EXPECT_GT(macros.size(), 60u);
  // The one macro the menu design gives without a command of the module (machine type 7 only).
  EXPECT_EQ(unknown, (std::set<std::string>{"_WTP"}));
}

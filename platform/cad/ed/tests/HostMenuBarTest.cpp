// The host's menu bar on the desktop: macros as command-line input, and a click on a plug-in's
// menu item on a virtual display runs its macro.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/cad/ed/AcadAutomation.h"
#include "platform/cad/ed/HostMenuBar.h"
#include "platform/cad/ed/tests/DesktopHost.h"
#include "platform/cad/ed/tests/EdFixture.h"

namespace {

using kes::ui::Input;
using kes::ui::InputKind;

class HostMenuBarTest : public AutomationFixture {};

std::string Shown(const std::vector<Input>& inputs) {
  std::string s;
  for (const Input& in : inputs)
    s += in.kind == InputKind::Esc ? "<esc>" : in.kind == InputKind::Enter ? "<enter>" : "[" + in.text + "]";
  return s;
}

TEST_F(HostMenuBarTest, AMacroIsCancelTextAndEnters) {
  struct Case {
    const char* macro;
    const char* inputs;
  };
  const Case cases[] = {
      {"^C^CKESWCP ", "<esc>[KESWCP]"},
      {"^C^C_LINE;;", "<esc>[_LINE]<enter>"},
      {"ZOOM;E;", "[ZOOM][E]"},
      {"ZOOM E", "[ZOOM][E]"},  // text left at the end is handed over too
      {"^C^C", "<esc>"},
      {"", ""},
      {";", "<enter>"},
      {"(princ \"^C\")", "[(princ][\"^C\")]"},  // only a leading ^C cancels
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(kes::ed::MacroInputs(c.macro)), c.inputs) << c.macro;
}

// The host's own menus hold what can be done in this host; the others hold nothing (and are
// not shown). A module's pop-up placed right after it posted its menu file's load comes on the
// bar once the load has run, at the end (its place, 20, is past the host's 11 menus).
TEST_F(HostMenuBarTest, HostMenusHoldTheirCommandsAndAPopupPlacedBeforeItsLoadComes) {
  std::vector<kes::ed::MenuBarPopup> bar = kes::ed::MenuBarContents();
  ASSERT_EQ(bar.size(), 11u);
  auto labels = [](const kes::ed::MenuBarPopup& p) {
    std::string s;
    for (const kes::ed::MenuBarItem& it : p.items) s += it.separator ? "|" : it.label + ";";
    return s;
  };
  EXPECT_EQ(labels(bar[0]), "&Open...;&Save;Save &As...;|E&xit;");
  EXPECT_EQ(labels(bar[1]), "&Erase;");
  EXPECT_EQ(labels(bar[2]), "&Redraw;|Zoom &Window;Zoom &Extents;&Pan;");
  for (size_t i = 3; i < bar.size(); ++i) EXPECT_EQ(labels(bar[i]), "") << bar[i].name;
  // Every item's macro is a command of this host: run as typed, none is unknown.
  for (size_t i = 0; i < 3; ++i)
    for (const kes::ed::MenuBarItem& it : bar[i].items) {
      if (it.separator) continue;
      std::vector<Input> in = kes::ed::MacroInputs(it.macro);
      ASSERT_GE(in.size(), 2u) << it.macro;
      EXPECT_EQ(in[0].kind, InputKind::Esc) << it.macro;
      for (size_t k = 2; k < in.size(); ++k) Script({in[k].text.c_str()});
      Script({"<esc>", "<esc>", "<esc>", "%file <cancel>", "%answer cancel"});
      kes::ed::RunCommand(in[1].text);
      EXPECT_EQ(Output().find("Unknown command"), std::string::npos) << it.macro;
    }

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_hostbar2_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "wire.mnu").string();
  std::ofstream(file) << "***MENUGROUP=Wire\n***POP1\n**W\nID_W [线切割]\nID_P [Path]^C^CKESWCP \n";
  EXPECT_EQ(acedMenuCmd("P20=+Wire.W"), RTERROR) << "no such group and no load waiting";
  acedPostCommand(("(COMMAND \"_MENULOAD\" \"" + file + "\") ").c_str());
  EXPECT_EQ(acedMenuCmd("P20=+Wire.W"), RTNORM);
  EXPECT_EQ(kes::ed::MenuBarContents().size(), 11u);
  kes::ed::RunPostedCommands();
  bar = kes::ed::MenuBarContents();
  ASSERT_EQ(bar.size(), 12u);
  EXPECT_EQ(bar.back().name, "线切割");
  std::filesystem::remove_all(dir);
}

TEST_F(HostMenuBarTest, TheBarShowsTheLoadedPopupsAndAClickRunsTheMacro) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kes_hostbar_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "wire.mnu").string();
  std::ofstream(file) << "***MENUGROUP=Wire\n***POP1\n**W\nID_W [线切割]\nID_P [Path]^C^CKESWCP \n[--]\nID_Z [Zoom]ZOOM;E;\n";
  std::string error;
  ASSERT_TRUE(kes::ed::LoadMenuFile(file, &error)) << error;
  // Only the plug-in's pop-up on the bar, so its title is the first.
  while (kes::ed::RemovePopupFromMenuBar(0)) {
  }
  ASSERT_TRUE(kes::ed::InsertPopupInMenuBar("Wire", "W", 0));
  std::vector<kes::ed::MenuBarPopup> bar = kes::ed::MenuBarContents();
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].name, "线切割");
  ASSERT_EQ(bar[0].items.size(), 3u);
  EXPECT_EQ(bar[0].items[0].label, "Path");
  EXPECT_EQ(bar[0].items[0].macro, "^C^CKESWCP");  // the line is read trimmed
  EXPECT_TRUE(bar[0].items[1].separator);
  EXPECT_EQ(bar[0].items[2].macro, "ZOOM;E;");

  DesktopHost host;
  ASSERT_TRUE(host.Ok()) << host.Why();
  kes::ui::X11Driver& desktop = host.desktop;
  kes::ed::ShowHostMenuBar(desktop);
  // The title, then the third item of the menu once it shows (Zoom: 3 border rows, 19 an item,
  // 9 the separator).
  const int top = kes::ui::X11Driver::kMenuBarHeight;
  pid_t user = kes::testing::SpawnSteps({kes::testing::PointAt("cadhost$", 12, top / 2), {"xdotool", "click", "1"},
                                         kes::testing::PointAtMenu("^线切割$", 28, 3 + 19 + 9 + 9),
                                         {"xdotool", "click", "1"}});
  ASSERT_GT(user, 0);
  std::vector<Input> got;
  for (int i = 0; i < 2; ++i) got.push_back(desktop.NextInput("\nCommand: "));
  EXPECT_EQ(Shown(got), "[ZOOM][E]");
  EXPECT_EQ(kes::testing::WaitProgram(user, kes::testing::kPatienceMs), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace

// The desktop's own dialogs without a display: the message box's layout, and the file dialog's
// filter, name patterns, folder listing and chosen path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/mfc/ui/DesktopDialogs.h"
#include "platform/mfc/ui/winuser.h"

namespace fs = std::filesystem;
using kes::ui::DlgItemKind;

namespace {

// Each case is laid out without drawing it, then its items are walked once in order. The same walk
// checks the bounds, the button order and the single default, so the checks rely on labels coming
// before buttons.
TEST(DesktopDialogsTest, TheMessageBoxHasItsButtonsSideBySideBelowTheTextInsideTheBox) {
  struct Case {
    UINT type;
    std::string text;
    std::vector<int> ids;
    int deflt;
  };
  // MB_DEFBUTTON2 moves the default to the second button, which is why the MB_YESNO case expects
  // IDNO.
  const Case cases[] = {
      {MB_OK, "Done.", {IDOK}, IDOK},
      {MB_YESNOCANCEL, "Save changes to sample.ncp?", {IDYES, IDNO, IDCANCEL}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, "第一行\n第二行比第一行长得多得多得多", {IDYES, IDNO}, IDNO},
      {MB_OKCANCEL, std::string(300, 'x'), {IDOK, IDCANCEL}, IDOK},
  };
  for (const Case& c : cases) {
    kes::ui::MessageBoxRequest r;
    r.text = c.text;
    r.type = c.type;
    kes::ui::MessageBoxLayout l = kes::ui::LayOutMessageBox(r);
    EXPECT_EQ(l.ids, c.ids) << c.text;
    // The start value of -1 lets the first button sit at x = 0 and still pass the strict
    // comparison with the previous right edge.
    short textBottom = 0, prevRight = -1;
    int defaults = 0;
    for (const kes::ui::DlgItemTemplate& it : l.items) {
      // Everything inside the box.
      EXPECT_GE(it.x, 0);
      EXPECT_LE(it.x + it.cx, l.width) << c.text;
      EXPECT_LE(it.y + it.cy, l.height) << c.text;
      // Labels only push the text's bottom edge down. A label after a button would escape the
      // overlap check, since a button is compared with the labels seen so far.
      if (it.kind == DlgItemKind::Label) {
        textBottom = std::max<short>(textBottom, static_cast<short>(it.y + it.cy));
        continue;
      }
      EXPECT_GE(it.y, textBottom) << "a button over the text";
      EXPECT_GT(it.x, prevRight) << "buttons overlap";
      prevRight = static_cast<short>(it.x + it.cx);
      if (it.kind == DlgItemKind::DefPushButton) {
        ++defaults;
        EXPECT_EQ(it.id, c.deflt) << c.text;
      }
    }
    EXPECT_EQ(defaults, 1) << c.text;
    // One item per line of text, then one per button: a Yes/No box with two lines has four items.
    // Callers can therefore find button k at items[lines.size() + k].
    EXPECT_EQ(l.items.size(), l.lines.size() + c.ids.size());
  }
}

TEST(DesktopDialogsTest, FiltersPatternsAndPaths) {
  // Descriptions and patterns alternate between the bars, and the double bar ends the list. The
  // blank after the semicolon must not become part of "*.iso".
  std::vector<kes::ui::FileType> types =
      kes::ui::ParseFileFilter("Drawings (*.ncp)|*.ncp|Programs (*.nc;*.iso)|*.nc; *.iso|All Files (*.*)|*.*||");
  // Fatal on a mismatch, because the next lines index into the vector.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].description, "Drawings (*.ncp)");
  EXPECT_EQ(types[1].patterns, (std::vector<std::string>{"*.nc", "*.iso"}));
  EXPECT_TRUE(kes::ui::ParseFileFilter("").empty());

  struct Match {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A pattern must cover the whole name, so "plate.ncp.bak" fails "*.ncp". Letter case is ignored,
  // and "*.*" also takes a name without a dot, as Windows file dialogs do.
  for (const Match& m : {Match{"plate.ncp", "*.ncp", true}, Match{"PLATE.NCP", "*.ncp", true}, Match{"plate.ncp.bak", "*.ncp", false},
                         Match{"a.nc", "?.nc", true}, Match{"ab.nc", "?.nc", false}, Match{"noext", "*.*", true},
                         Match{"x.ncpp", "*.ncp", false}, Match{"a.b.c", "*.c", true}, Match{"", "*", true}})
    EXPECT_EQ(kes::ui::MatchesPattern(m.name, m.pattern), m.matches) << m.name << " " << m.pattern;

  EXPECT_EQ(kes::ui::ChosenPath("/w/parts", "a", "ncp", true), "/w/parts/a.ncp");
  // A default extension given with its dot must not produce "a..ncp".
  EXPECT_EQ(kes::ui::ChosenPath("/w/parts", "a", ".ncp", true), "/w/parts/a.ncp");
  EXPECT_EQ(kes::ui::ChosenPath("/w/parts", "a.txt", "ncp", true), "/w/parts/a.txt");
  EXPECT_EQ(kes::ui::ChosenPath("/w/parts", "a", "ncp", false), "/w/parts/a");  // opening takes the name as typed
  // An absolute name replaces the folder shown instead of being appended to it.
  EXPECT_EQ(kes::ui::ChosenPath("/w/parts", "/elsewhere/b.ncp", "ncp", true), "/elsewhere/b.ncp");
}

TEST(DesktopDialogsTest, AFolderListsItsParentFoldersThenTheFilesOfTheType) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("kes_folder_entries_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "zeta");
  fs::create_directories(dir / "alpha");
  // Each stream is a temporary, closed at the end of its statement, so the files exist before the
  // folder is listed.
  for (const char* f : {"b.ncp", "a.NCP", "c.txt"}) std::ofstream(dir / f) << "x";
  EXPECT_EQ(kes::ui::FolderEntries(dir.string(), {"*.ncp"}),
            (std::vector<std::string>{"..", "alpha/", "zeta/", "a.NCP", "b.ncp"}));
  // An empty pattern list means no filtering, so c.txt appears too.
  EXPECT_EQ(kes::ui::FolderEntries(dir.string(), {}),
            (std::vector<std::string>{"..", "alpha/", "zeta/", "a.NCP", "b.ncp", "c.txt"}));
  std::vector<std::string> root = kes::ui::FolderEntries("/", {"*.none"});
  EXPECT_TRUE(std::find(root.begin(), root.end(), "..") == root.end()) << "the root has no parent";
  // A folder that cannot be listed still offers "..", which leaves a way out of it.
  EXPECT_EQ(kes::ui::FolderEntries((dir / "missing").string(), {}), std::vector<std::string>{".."});
  fs::remove_all(dir);
}

// A typed name whose folder does not exist is refused, naming that folder: the case of a folder
// typed again while the dialog already shows it ("hvwork/job3" in hvwork).
TEST(DesktopDialogsTest, ANameInAFolderThatDoesNotExistNamesThatFolder) {
  const fs::path dir = fs::temp_directory_path() / ("kes_missing_folder_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "hvwork" / "sub");
  const std::string in = (dir / "hvwork").string();
  // An empty result means the folder exists; the file itself need not, as job3 is never created.
  // Relative names start from the folder shown, so "hvwork/job3" looks for hvwork inside hvwork.
  const struct {
    std::string typed, missing;
  } cases[] = {
      {"job3", ""},
      {"job3.ncp", ""},
      {"sub/job3", ""},
      {"../hvwork/job3", ""},
      {"hvwork/job3", (dir / "hvwork" / "hvwork").string()},
      {"sub/deeper/job3", (dir / "hvwork" / "sub" / "deeper").string()},
      {(dir / "gone" / "job3.ncp").string(), (dir / "gone").string()},
      {(dir / "job3.ncp").string(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(kes::ui::MissingFolder(in, c.typed), c.missing) << c.typed;
  fs::remove_all(dir);
}

}  // namespace

// cadhost's undo keys on the desktop: a line erased by ERASE comes back with Ctrl+Z at the
// "Command:" prompt, goes again with Ctrl+Y and comes back with Ctrl+Z; the drawing saved at the
// end holds every line.
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/cadhost/tests/HostCopy.h"
#include "platform/cad/cad.h"
#include "platform/mfc/ui/tests/XWindowCheck.h"

namespace fs = std::filesystem;
using kes::testing::PointAt;
using kes::testing::RunSteps;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Waits (at most kPatienceMs) until the output holds `what` at least `times` times.
::testing::AssertionResult Shows(const fs::path& out, const std::string& what, size_t times) {
  if (kes::testing::WaitUntil([&] { return Count(ReadAll(out), what) >= times; }, [] { usleep(20000); }))
    return ::testing::AssertionSuccess();
  const std::string all = ReadAll(out);
  return ::testing::AssertionFailure() << "no " << times << " x \"" << what << "\"; the output ends: "
                                       << all.substr(all.size() > 400 ? all.size() - 400 : 0);
}

std::vector<std::string> Type(const std::string& text) { return {"xdotool", "type", "--delay", "20", "--", text}; }
std::vector<std::string> Key(const std::string& name) { return {"xdotool", "key", name}; }

// The lines a drawing file holds (not erased).
size_t LinesIn(const fs::path& file) {
  AcDbDatabase db;
  EXPECT_EQ(db.readDwgFile(file.c_str()), Acad::eOk) << file;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  size_t n = 0;
  for (const AcDbObjectId& id : ms->kesEntities()) n += !id.isErased();
  ms->close();
  return n;
}

TEST(CadHostUndoKeysTest, CtrlZTakesBackTheEraseAndCtrlYErasesAgain) {
  const fs::path dir = kes_testing::OwnFolder("cadhost_undo_keys");
  const fs::path drawing = dir / "squares.dxf", after = dir / "after.kdw", out = dir / "out.txt";
  fs::copy_file(fs::path(KES_SOURCE_DIR) / "testdata/wcp4axis/squares.dxf", drawing);

  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t host = kes::testing::SpawnLogged({HostCopy(), drawing.string(), "--save", after.string()}, out.string());
  ASSERT_GT(host, 0);
  ASSERT_NE(kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string()), 0u) << "the window did not appear";
  ASSERT_TRUE(Shows(out, "Command: ", 1));

  // Ctrl+Z with nothing done yet.
  ASSERT_TRUE(RunSteps({PointAt("cadhost$", 500, 300), Key("ctrl+z")}));
  ASSERT_TRUE(Shows(out, "Nothing to undo.", 1));
  ASSERT_TRUE(Shows(out, "Command: U\n", 1));
  // One line erased: its point typed, Enter ends the selection.
  ASSERT_TRUE(RunSteps({Type("ERASE"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Select objects: ", 1));
  ASSERT_TRUE(RunSteps({Type("10,0"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Select objects: ", 2));
  ASSERT_TRUE(RunSteps({Key("Return")}));
  ASSERT_TRUE(Shows(out, "1 found", 1));
  ASSERT_TRUE(Shows(out, "Command: ", 3));
  ASSERT_TRUE(RunSteps({Key("ctrl+z")}));
  ASSERT_TRUE(Shows(out, "Undone: ERASE", 1));
  ASSERT_TRUE(Shows(out, "Command: U\n", 2));
  ASSERT_TRUE(RunSteps({Key("ctrl+y")}));
  ASSERT_TRUE(Shows(out, "Redone: ERASE", 1));
  ASSERT_TRUE(Shows(out, "Command: REDO\n", 1));
  ASSERT_TRUE(RunSteps({Key("ctrl+z")}));
  ASSERT_TRUE(Shows(out, "Undone: ERASE", 2));
  ASSERT_TRUE(Shows(out, "Command: U\n", 3));

  // QUIT, the changes not saved to the drawing's file; the drawing saved at the end holds all eight.
  ASSERT_TRUE(RunSteps({Type("QUIT"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Save changes to squares.dxf?", 1));
  ASSERT_TRUE(RunSteps({kes::testing::PointAtDialog(5, 5), Key("n")}));
  EXPECT_EQ(kes::testing::WaitProgram(host, kes::testing::kPatienceMs), 0) << ReadAll(out);
  EXPECT_EQ(LinesIn(after), 8u) << ReadAll(out);
}

}  // namespace

// cadhost's prompts on the desktop keep the host's habits: three lines erased by one ERASE typed
// and then repeated by Enter and by Space at the empty "Command:" line, each selection ended by a
// right click in the view; a click in the view at "Command:" is no command; the question about
// the unsaved changes at QUIT is answered by the N key.
#include <fcntl.h>

#include <cmath>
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
using kes::testing::WaitProgram;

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
std::vector<std::string> Click(int button) { return {"xdotool", "click", std::to_string(button)}; }

// The lines a drawing file holds (not erased), as their end points.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> LinesOf(const fs::path& file) {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcDbDatabase db;
  EXPECT_EQ(db.readDwgFile(file.c_str()), Acad::eOk) << file;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return lines;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* e = nullptr;
    if (id.isErased() || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbLine* l = AcDbLine::cast(e)) lines.push_back({l->startPoint(), l->endPoint()});
    e->close();
  }
  ms->close();
  return lines;
}

// Whether a line of the drawing passes through the point.
bool LineThrough(const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines, double x, double y) {
  for (const auto& [a, b] : lines) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len > 0 && std::fabs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / len < 1e-6 &&
        std::hypot(x - a.x, y - a.y) + std::hypot(x - b.x, y - b.y) < len + 1e-6)
      return true;
  }
  return false;
}

TEST(CadHostPromptHabitsTest, EnterAndSpaceRepeatTheLastCommandARightClickEndsTheSelectionAndNAnswersNo) {
  const fs::path dir = fs::temp_directory_path() / ("cadhost_habits_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path drawing = dir / "squares.dxf", after = dir / "after.kdw", out = dir / "out.txt";
  fs::copy_file(fs::path(KES_SOURCE_DIR) / "testdata/wcp4axis/squares.dxf", drawing);
  const std::string drawingBytes = ReadAll(drawing);

  kes::testing::XvfbServer xvfb("1260x950x24");
  ASSERT_TRUE(xvfb.Ok()) << xvfb.Why();
  pid_t host =
      kes::testing::SpawnLogged({HostCopy(), drawing.string(), "--save", after.string()}, out.string());
  ASSERT_GT(host, 0);
  ASSERT_NE(kes::testing::WaitForWindow("cadhost$", (dir / "ids.txt").string()), 0u) << "the window did not appear";
  ASSERT_TRUE(Shows(out, "Command: ", 1));

  // ERASE typed, a line picked by its typed point, the selection ended by a right click in the view.
  ASSERT_TRUE(RunSteps({PointAt("cadhost$", 500, 300), Type("ERASE"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Select objects: ", 1));
  ASSERT_TRUE(RunSteps({Type("10,0"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Select objects: ", 2));
  ASSERT_TRUE(RunSteps({PointAt("cadhost$", 600, 320), Click(3)}));
  ASSERT_TRUE(Shows(out, "Command: ", 2));

  // The key at the empty "Command:" line runs ERASE again; the next line goes as the first did.
  const struct {
    const char* key;
    const char* pick;
  } repeats[] = {{"Return", "10,20"}, {"space", "10,2"}};
  size_t selects = 2, prompts = 2;
  for (const auto& r : repeats) {
    SCOPED_TRACE(r.key);
    ASSERT_TRUE(RunSteps({Key(r.key)}));
    ASSERT_TRUE(Shows(out, "Select objects: ", ++selects)) << "the key did not repeat ERASE";
    ASSERT_TRUE(RunSteps({Type(r.pick), Key("Return")}));
    ASSERT_TRUE(Shows(out, "Select objects: ", ++selects));
    ASSERT_TRUE(RunSteps({PointAt("cadhost$", 600 + static_cast<int>(selects), 320), Click(3)}));
    ASSERT_TRUE(Shows(out, "Command: ", ++prompts));
  }
  EXPECT_EQ(Count(ReadAll(out), "1 found"), 3u);

  // A click in the view at "Command:" is no command: REDRAW typed after it runs on its own.
  ASSERT_TRUE(RunSteps({PointAt("cadhost$", 450, 250), Click(1), Type("REDRAW"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Command: ", ++prompts));
  EXPECT_EQ(ReadAll(out).find("Unknown command"), std::string::npos) << ReadAll(out);

  // QUIT asks about the changes; N answers No: the run ends without saving the drawing.
  ASSERT_TRUE(RunSteps({Type("QUIT"), Key("Return")}));
  ASSERT_TRUE(Shows(out, "Save changes to squares.dxf?", 1));
  ASSERT_TRUE(RunSteps({kes::testing::PointAtDialog(5, 5), Key("n")}));
  EXPECT_EQ(WaitProgram(host, kes::testing::kPatienceMs), 0) << ReadAll(out);
  EXPECT_EQ(ReadAll(drawing), drawingBytes) << "N saved the drawing";

  // The three lines picked are erased, the other five are there.
  const auto lines = LinesOf(after);
  EXPECT_EQ(lines.size(), 5u);
  for (const auto& [x, y] : {std::pair{10.0, 0.0}, std::pair{10.0, 20.0}, std::pair{10.0, 2.0}})
    EXPECT_FALSE(LineThrough(lines, x, y)) << x << "," << y;
  for (const auto& [x, y] : {std::pair{0.0, 10.0}, std::pair{20.0, 10.0}, std::pair{10.0, 18.0}})
    EXPECT_TRUE(LineThrough(lines, x, y)) << x << "," << y;
  fs::remove_all(dir);
}

}  // namespace

// The host program end to end: a module's command run from a script, a dragged line, the
// picture of a drawing, and the failures a user can meet.
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/cadhost/CadHost.h"
#include "apps/cadhost/tests/HostCopy.h"
#include "platform/cad/AcDbDatabase.h"
#include "platform/cad/AcDbLine.h"
#include "platform/cad/AcDbSymbolTables.h"
#include "platform/cad/AcDbTextPoint.h"
#include "platform/cad/AcutPrint.h"
#include "platform/cad/ed/ed.h"
#include "platform/cad/tests/CraftedDrawings.h"
#include "platform/mfc/ui/TestDriver.h"

namespace fs = std::filesystem;

namespace {
struct RunResult {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

// Runs a copy of cadhost (or the program at exe) with the arguments (no shell), stdin empty; a file-size
// limit makes every write past it fail as on a full disk; a run past the time limit (seconds, 0 for
// none) is stopped and fails.
RunResult RunCadHost(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY,
                     const std::string& exe = HostCopy(), unsigned timeLimit = 0) {
  int outPipe[2], errPipe[2];
  EXPECT_EQ(pipe(outPipe), 0);
  EXPECT_EQ(pipe(errPipe), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    close(outPipe[0]);
    close(errPipe[0]);
    if (fileSizeLimit != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit r{fileSizeLimit, fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    if (timeLimit > 0) alarm(timeLimit);  // kept across exec: the run ends by the signal
    std::vector<char*> argv;
    std::string exeCopy = exe;
    argv.push_back(exeCopy.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  RunResult r;
  r.out = ReadAll(outPipe[0]);  // the outputs are small: reading one after the other is safe
  r.err = ReadAll(errPipe[0]);
  close(outPipe[0]);
  close(errPipe[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

class CadHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cadhost_test_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Data(const std::string& rel) { return std::string(KES_SOURCE_DIR) + "/" + rel; }
  fs::path dir;
};

// The lines of model space of a DXF file, as start and end points.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> LinesOf(const std::string& dxf) {
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  AcDbDatabase db;
  std::string why;
  EXPECT_EQ(db.dxfIn(dxf.c_str(), &why), Acad::eOk) << why;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return lines;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
    lines.push_back({line->startPoint(), line->endPoint()});
    line->close();
  }
  ms->close();
  return lines;
}

TEST_F(CadHostTest, ModuleCommandRunsByItsLocalNameFromAScript) {
  std::string script = Data("testdata/cadhost/ask_point.scr");
  RunResult r = RunCadHost({"--module", CADHOST_TEST_MODULE, "--script", script});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Test module loaded"), std::string::npos);
  EXPECT_NE(r.out.find("POINT 3.000,4.000 KEYWORD Right"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("POINT -1.500,2.000 KEYWORD Left"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Test module unloaded"), std::string::npos);
}

TEST_F(CadHostTest, DraggedLineEndsAtTheScriptPointAndEscLeavesTheDrawing) {
  std::string drawn = Path("drawn.dxf"), kept = Path("kept.dxf");
  RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                            Data("testdata/cadhost/drag_line.scr"), "--dxf-out", drawn});
  ASSERT_EQ(r.status, 0) << r.err;
  RunResult r2 = RunCadHost({Data("testdata/demo/plate.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                             Data("testdata/cadhost/drag_line_esc.scr"), "--dxf-out", kept});
  ASSERT_EQ(r2.status, 0) << r2.err;
  auto before = LinesOf(kept), after = LinesOf(drawn);
  EXPECT_EQ(before.size(), 4u);  // the plate's own lines only
  ASSERT_EQ(after.size(), before.size() + 1);
  const auto& added = after.back();
  EXPECT_EQ(added.first, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(added.second, AcGePoint3d(4, 6, 0));
  EXPECT_NEAR(added.first.distanceTo(added.second), 5.0, 1e-12);
}

uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  unsigned char* data = cairo_image_surface_get_data(s);
  return *reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4) & 0xFFFFFF;
}

TEST_F(CadHostTest, PlatePictureHasPixelsWhereTheGeometryIs) {
  std::string png = Path("plate.png");
  RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--png", png, "--module", CADHOST_TEST_MODULE,
                            "--script", Write("empty.scr", "")});
  ASSERT_EQ(r.status, 0) << r.err;
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The plate spans (0,0)-(60,40) with a hole of radius 5 at (30,20); the picture fits it.
  double viewHeight = std::max(40.0, 60.0 / (double(w) / h)) * 1.1, scale = h / viewHeight;
  auto at = [&](double x, double y) {
    return PixelAt(s, int(std::lround(w / 2.0 + (x - 30) * scale)), int(std::lround(h / 2.0 - (y - 20) * scale)));
  };
  uint32_t background = PixelAt(s, 1, 1);
  int onEdges = 0, onHole = 0;
  for (double x = 5; x <= 50; x += 5) onEdges += (at(x, 0) != background) + (at(x, 40) != background);
  for (double y = 10; y <= 30; y += 5) onEdges += (at(0, y) != background) + (at(60, y) != background);
  for (int k = 0; k < 12; ++k) onHole += at(30 + 5 * std::cos(k * M_PI / 6), 20 + 5 * std::sin(k * M_PI / 6)) != background;
  EXPECT_EQ(onEdges, 30);
  EXPECT_EQ(onHole, 12);
  EXPECT_EQ(at(30, 20), background);  // the middle of the hole
  EXPECT_EQ(at(45, 30), background);  // plain plate
  cairo_surface_destroy(s);
}

TEST_F(CadHostTest, FailuresGiveAMessageAndANonZeroStatus) {
  std::string empty = Write("empty.scr", "");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"--module", "/nonexistent/libkestrova.so", "--script", empty}, 1, "cannot load the module"},
      {{"--module", Data("testdata/demo/plate.dxf"), "--script", empty}, 1, "cannot load the module"},
      {{Path("missing.dxf"), "--script", empty}, 1, "does not exist"},
      {{Write("letter.dxf", "this is a letter,\nnot a drawing\n"), "--script", empty}, 1, "cannot open the drawing"},
      {{}, 1, "cannot open the drawing"},  // a damaged drawing file, set below
      {{"--script", Path("missing.scr")}, 1, "cannot read the script"},
      {{"--frobnicate"}, 2, "unknown option"},
      {{"--png"}, 2, "needs a value"},
      {{"--module", CADHOST_TEST_MODULE, "--script", Write("bad.scr", "%click 1\n")}, 1, "could not be applied"},
  };
  // A drawing file of the host's own format that is damaged.
  cases[4].args = {Write("broken.dwg", "not a drawing"), "--script", empty};
  for (const Case& c : cases) {
    RunResult r = RunCadHost(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[0] << "\n" << r.err;
  }
}

TEST_F(CadHostTest, OwnDrawingFileRoundTrip) {
  std::string own = Path("plate.kdw"), back = Path("back.dxf");
  RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                            Data("testdata/cadhost/drag_line.scr"), "--save", own});
  ASSERT_EQ(r.status, 0) << r.err;
  RunResult r2 = RunCadHost({own, "--module", CADHOST_TEST_MODULE, "--script", Write("none.scr", ""), "--dxf-out", back});
  ASSERT_EQ(r2.status, 0) << r2.err;
  auto lines = LinesOf(back);
  ASSERT_EQ(lines.size(), 5u);  // the plate's four and the dragged one
  EXPECT_EQ(lines.back().second, AcGePoint3d(4, 6, 0));
}

// The layer and the words of each entity of model space (a line has none), in drawing order.
std::vector<std::pair<std::string, std::string>> NamesOf(AcDbDatabase& db) {
  std::vector<std::pair<std::string, std::string>> names;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return names;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    const AcDbText* text = AcDbText::cast(ent);
    names.emplace_back(ent->layerName(), text ? text->kesText() : std::string());
    ent->close();
  }
  ms->close();
  return names;
}

// Layer names and texts the drawing file's code page cannot hold (a Greek word with an accented
// letter, an emoji) through a save of the drawing, its opening and a DXF export and a second save
// of what was opened: every name and text comes back whole, none as "?".
TEST_F(CadHostTest, NamesTheCodePageCannotHoldLiveThroughSaveOpenAndExport) {
  const std::string greek = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", emoji = "\xF0\x9F\x98\x80";
  const std::vector<std::pair<std::string, std::string>> drawn = {{greek, greek + " " + emoji}, {emoji, ""}};
  const std::string in = Write("names.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n" + greek +
                                                "\n 10\n0\n 20\n0\n 40\n2.5\n  1\n" + greek + " " + emoji +
                                                "\n  0\nLINE\n  8\n" + emoji +
                                                "\n 10\n0\n 20\n0\n 11\n10\n 21\n0\n  0\nENDSEC\n  0\nEOF\n");
  const std::string saved = Path("names.kdw"), exported = Path("names_out.dxf"), again = Path("names_again.kdw");
  RunResult r = RunCadHost({in, "--module", CADHOST_TEST_MODULE, "--script", Write("none.scr", ""), "--save", saved});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunCadHost({saved, "--module", CADHOST_TEST_MODULE, "--script", Write("none.scr", ""), "--dxf-out", exported,
                  "--save", again});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& file : {saved, again}) {
    SCOPED_TRACE(file);
    AcDbDatabase db;
    ASSERT_EQ(db.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(NamesOf(db), drawn);
  }
  AcDbDatabase db;
  std::string why;
  ASSERT_EQ(db.dxfIn(exported.c_str(), &why), Acad::eOk) << why;
  EXPECT_EQ(NamesOf(db), drawn);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files left under a temporary name in the folder.
int TempFilesIn(const fs::path& folder) {
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".kes~") != std::string::npos) ++n;
  return n;
}

// Saving onto a disk that takes nothing more (a file-size limit fails the writes as a full disk
// does): a message naming the file and the reason, a failure status, and the previous file byte
// for byte, an empty one included.
TEST_F(CadHostTest, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
  struct Case {
    const char* option;
    const char* previous;
    rlim_t limit;
    const char* message;
  } cases[] = {
      {"--save", "the previous drawing", 0, "cannot save the drawing as "},
      {"--save", "", 0, "cannot save the drawing as "},
      {"--save", "the previous drawing", 100, "cannot save the drawing as "},
      {"--dxf-out", "the previous DXF", 100, "cannot write the DXF file "},
      {"--png", "the previous picture", 100, "cannot write "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " limit " + std::to_string(c.limit) + " over \"" + c.previous + "\"");
    const std::string target = Write("target", c.previous);
    RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                              Write("none.scr", ""), c.option, target},
                             c.limit);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.message + target + ": File too large"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(target), c.previous);
    EXPECT_EQ(TempFilesIn(dir), 0);
  }
}

// A save that cannot begin: a drawing whose file is read-only (in a folder that takes new files)
// is refused as a read-only file and kept, mode and bytes; a file in a folder that does not exist
// names that folder. Each says so on the line naming the file, and the run fails.
TEST_F(CadHostTest, ASaveThatCannotBeginSaysWhyAndKeepsTheFile) {
  const std::string missing = (dir / "no such folder").string();
  struct Case {
    const char* option;
    bool readOnly;  // else the target lies in the missing folder
    const char* message;
  } cases[] = {
      {"--save", true, "cannot save the drawing as "},
      {"--dxf-out", true, "cannot write the DXF file "},
      {"--save", false, "cannot save the drawing as "},
      {"--dxf-out", false, "cannot write the DXF file "},
      {"--png", false, "cannot write "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + (c.readOnly ? " over a read-only file" : " into a missing folder"));
    std::string target = missing + "/target";
    if (c.readOnly) {
      target = Write("target", "the read-only drawing");
      fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                              Write("none.scr", ""), c.option, target});
    EXPECT_NE(r.status, 0);
    const std::string reason = c.readOnly ? "the file is read-only" : "the folder " + missing + " does not exist";
    EXPECT_NE(r.err.find(c.message + target + ": " + reason), std::string::npos) << r.err;
    if (c.readOnly) {
      EXPECT_EQ(ReadFile(target), "the read-only drawing");
      EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    } else {
      EXPECT_FALSE(fs::exists(missing));
    }
    EXPECT_EQ(TempFilesIn(dir), 0);
  }
}

// Eight runs saving different drawings onto one file at once: every moment's file, and the last
// one, is one run's whole drawing, never a mix.
TEST_F(CadHostTest, ConcurrentSavesLeaveOneWholeDrawing) {
  constexpr int kRuns = 8;
  std::vector<std::string> expected;
  std::vector<std::string> inputs;
  for (int i = 0; i < kRuns; ++i) {
    std::string dxf = "  0\nSECTION\n  2\nENTITIES\n";
    for (int k = 0; k <= i * 40; ++k)
      dxf += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(k) + "\n 20\n0\n 11\n" + std::to_string(k) + "\n 21\n" +
             std::to_string(i + 1) + "\n";
    dxf += "  0\nENDSEC\n  0\nEOF\n";
    inputs.push_back(Write("in" + std::to_string(i) + ".dxf", dxf));
    const std::string alone = Path("alone" + std::to_string(i) + ".kdw");
    ASSERT_EQ(RunCadHost({inputs[i], "--module", CADHOST_TEST_MODULE, "--script", Write("none.scr", ""), "--save",
                          alone}).status, 0);
    expected.push_back(ReadFile(alone));
  }
  const fs::path shared = dir / "shared";
  fs::create_directories(shared);
  const std::string target = (shared / "drawing.kdw").string();
  std::ofstream(target) << "the previous drawing";
  expected.push_back("the previous drawing");
  std::vector<pid_t> runs;
  for (int i = 0; i < kRuns; ++i) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int devnull = open("/dev/null", O_RDWR);
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
      std::string exe = CADHOST_EXE, module = CADHOST_TEST_MODULE, script = Path("none.scr"), save = "--save",
                  mod = "--module", scr = "--script";
      char* argv[] = {exe.data(), inputs[i].data(), mod.data(), module.data(), scr.data(), script.data(),
                      save.data(), const_cast<char*>(target.c_str()), nullptr};
      execv(exe.c_str(), argv);
      _exit(127);
    }
    runs.push_back(pid);
  }
  // While they run, whatever stands under the name is whole.
  std::vector<int> status(kRuns, -1);
  for (int running = kRuns; running > 0;) {
    const std::string now = ReadFile(target);
    EXPECT_NE(std::find(expected.begin(), expected.end(), now), expected.end()) << now.size() << " bytes";
    running = 0;
    for (int i = 0; i < kRuns; ++i)
      if (status[i] == -1 && waitpid(runs[i], &status[i], WNOHANG) == 0) {
        status[i] = -1;
        ++running;
      }
  }
  for (int st : status) EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  const std::string last = ReadFile(target);
  EXPECT_NE(std::find(expected.begin(), expected.end() - 1, last), expected.end() - 1) << last.size() << " bytes";
  EXPECT_EQ(TempFilesIn(shared), 0);
}

// A copy of the program in a folder of its own has no module beside it.
TEST_F(CadHostTest, WithoutAModuleTheHostRunsAlone) {
  const std::string alone = Path("cadhost");
  fs::copy_file(CADHOST_EXE, alone);
  ASSERT_FALSE(fs::exists(fs::path(alone).parent_path() / "libkestrova.so"));
  std::string out = Path("alone.dxf");
  RunResult r = RunCadHost({Data("testdata/demo/plate.dxf"), "--script", Write("zoom.scr", "ZOOM\nE\n"), "--dxf-out", out},
                           RLIM_INFINITY, alone);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("the host runs alone"), std::string::npos);
  EXPECT_EQ(LinesOf(out).size(), 4u);
}

// In this process: the module's commands come with it and go with it.
TEST(CadHostModuleTest, UnloadingRemovesTheCommands) {
  kes::ui::TestDriver driver;
  kes::ed::InitHost();
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  std::string error;
  KesArxModule* m = kes::ed::LoadArxModule(CADHOST_TEST_MODULE, &error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_EQ(kes::ed::LoadArxModule(CADHOST_TEST_MODULE, &error), nullptr);  // loaded once only
  ASSERT_NE(acedRegCmds->lookupLocalCmd("ASKPT"), nullptr);
  EXPECT_EQ(acedRegCmds->kesCommandCount("CADHOSTTEST"), 2);
  driver.Push("ASKPT");
  driver.Push("7,8");
  driver.Push("L");
  kes::ed::RunCommandLine();
  EXPECT_NE(driver.Output().find("POINT 7.000,8.000 KEYWORD Left"), std::string::npos) << driver.Output();
  ASSERT_TRUE(kes::ed::UnloadArxModule(m, false, &error)) << error;
  EXPECT_EQ(acedRegCmds->lookupLocalCmd("ASKPT"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd("_DragLine"), nullptr);
  EXPECT_EQ(acedRegCmds->kesCommandCount("CADHOSTTEST"), 0);
  kes::SetCadPrintSink(nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(CadHostArgsTest, Parsing) {
  const char* argv[] = {"cadhost", "d.dxf", "--script", "s", "--save", "o.dwg", "--dxf-out", "o.dxf",
                        "--png", "p.png", "--module", "m.so"};
  kes::cadhost::Options o;
  std::string error;
  ASSERT_TRUE(kes::cadhost::ParseArgs(12, const_cast<char**>(argv), o, error)) << error;
  EXPECT_EQ(o.drawing, "d.dxf");
  EXPECT_EQ(o.script, "s");
  EXPECT_EQ(o.save, "o.dwg");
  EXPECT_EQ(o.dxfOut, "o.dxf");
  EXPECT_EQ(o.png, "p.png");
  EXPECT_EQ(o.module, "m.so");
  EXPECT_TRUE(o.moduleGiven);
  EXPECT_FALSE(o.headless);
  const char* headless[] = {"cadhost", "--headless", "d.dxf"};
  kes::cadhost::Options o3;
  ASSERT_TRUE(kes::cadhost::ParseArgs(3, const_cast<char**>(headless), o3, error)) << error;
  EXPECT_TRUE(o3.headless);
  EXPECT_EQ(o3.drawing, "d.dxf");
  const char* two[] = {"cadhost", "a.dxf", "b.dxf"};
  kes::cadhost::Options o2;
  EXPECT_FALSE(kes::cadhost::ParseArgs(3, const_cast<char**>(two), o2, error));
}
}  // namespace

namespace {
// Model space of a drawing file: the classes in drawing order and the lines' end points.
struct SpaceView {
  std::vector<std::string> kinds;
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
};
SpaceView ViewOf(const std::string& own) {
  SpaceView v;
  AcDbDatabase db;
  EXPECT_EQ(db.readDwgFile(own.c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return v;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* e = nullptr;
    if (id.isErased() || acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
    v.kinds.push_back(e->isA()->name());
    if (AcDbLine* l = AcDbLine::cast(e)) v.lines.push_back({l->startPoint(), l->endPoint()});
    e->close();
  }
  ms->close();
  return v;
}
}  // namespace

TEST_F(CadHostTest, ExplodeReplacesThePickedReferenceByItsTransformedEntities) {
  // The reference at (20,15) turned 30 degrees, picked on its upper side; the others stay.
  const std::string own = Path("exploded.kdw");
  RunResult r = RunCadHost({Data("testdata/dxf/blocks.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                            Write("explode.scr", "EXPLODE\n23.0801270189,19.6650635095\n\n"), "--save", own});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  // The transcript: what was not imported, each prompt with the answer given.
  EXPECT_NE(r.out.find("\n2 entities not imported: 1 ATTDEF, 1 ATTRIB\nCommand: EXPLODE\n"
                       "Select objects: 23.0801270189,19.6650635095\n1 found\nSelect objects: \n"),
            std::string::npos)
      << r.out;
  const SpaceView v = ViewOf(own);
  EXPECT_EQ(v.kinds, (std::vector<std::string>{"AcDbPolyline", "AcDbBlockReference", "AcDbBlockReference", "AcDbLine",
                                               "AcDbArc", "AcDbLine", "AcDbArc"}));
  // The block's lines (0,-2.5)-(10,-2.5) and (10,2.5)-(0,2.5) under the insert transform.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  auto place = [&](double x, double y) { return AcGePoint3d(20 + x * c - y * s, 15 + x * s + y * c, 0); };
  ASSERT_EQ(v.lines.size(), 2u);
  EXPECT_LT(v.lines[0].first.distanceTo(place(0, -2.5)), 1e-9);
  EXPECT_LT(v.lines[0].second.distanceTo(place(10, -2.5)), 1e-9);
  EXPECT_LT(v.lines[1].first.distanceTo(place(10, 2.5)), 1e-9);
  EXPECT_LT(v.lines[1].second.distanceTo(place(0, 2.5)), 1e-9);

  // A pick on nothing explodes nothing.
  RunResult r2 = RunCadHost({Data("testdata/dxf/blocks.dxf"), "--module", CADHOST_TEST_MODULE, "--script",
                             Write("miss.scr", "EXPLODE\n90,50\n\n"), "--save", own});
  ASSERT_EQ(r2.status, 0) << r2.err;
  EXPECT_EQ(ViewOf(own).kinds.size(), 4u);
}

TEST_F(CadHostTest, BlockReferencesShowInThePicture) {
  const std::string png = Path("blocks.png");
  RunResult r = RunCadHost({Data("testdata/dxf/blocks.dxf"), "--png", png, "--module", CADHOST_TEST_MODULE});
  ASSERT_EQ(r.status, 0) << r.err;
  cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  const int stride = cairo_image_surface_get_stride(img);
  const unsigned char* data = cairo_image_surface_get_data(img);
  // The drawing fits the picture: the plate (0,0)-(100,60) spans the extents. Count the slot
  // colour (layer SLOTS, green) near the scaled slot's middle (67.5,15) and the turned one's
  // (24.33,17.5).
  auto greenNear = [&](double x, double y) {
    int found = 0;
    // The plate's frame maps the drawing onto the picture with equal scales, centred.
    const double scale = std::min((w * 0.9) / 100.0, (h * 0.9) / 60.0);
    const double px = w / 2.0 + (x - 50) * scale, py = h / 2.0 - (y - 30) * scale;
    const int reach = static_cast<int>(scale * 12);
    for (int j = std::max(0, static_cast<int>(py) - reach); j < std::min(h, static_cast<int>(py) + reach); ++j)
      for (int i = std::max(0, static_cast<int>(px) - reach); i < std::min(w, static_cast<int>(px) + reach); ++i) {
        const unsigned char* p = data + j * stride + i * 4;  // B G R A
        if (p[1] > 150 && p[0] < 100 && p[2] < 100) ++found;
      }
    return found;
  };
  EXPECT_GT(greenNear(67.5, 15), 50);
  EXPECT_GT(greenNear(24.33, 17.5), 50);
  EXPECT_EQ(greenNear(80, 45), 0);  // nothing drawn there
  cairo_surface_destroy(img);
}

// Drawings of up to 4 KB that would place up to 10^12 lines through references, and a spline of
// 200 000 control points, open (zoomed to their extents) and render; what the references leave
// out is told. Each once took the host without end: an alarm ends a run that hangs, a little
// before the test's own timeout so the drawing is named (the sanitizers slow a run some five
// times; a busy machine as much again). Each drawing is a test of its own, so one slow drawing
// does not spend the others' time. How long they take is bench/crafted_render_bench's.
std::vector<kes_crafted::Case> CraftedCases() {
  std::vector<kes_crafted::Case> cases = kes_crafted::ManyPlacingDrawings();
  cases.push_back({"spline_200000", kes_crafted::Spline(200000), 1});
  return cases;
}

class CraftedDrawingTest : public CadHostTest, public ::testing::WithParamInterface<kes_crafted::Case> {};

TEST_P(CraftedDrawingTest, OpensAndRenders) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr unsigned kAlarmSeconds = 280;
#else
  constexpr unsigned kAlarmSeconds = 160;
#endif
  const kes_crafted::Case& c = GetParam();
  const std::string none = Write("none.scr", "");
  const std::string dxf = Write(std::string(c.name) + ".dxf", c.text), png = Path(std::string(c.name) + ".png");
  const RunResult r = RunCadHost({dxf, "--module", CADHOST_TEST_MODULE, "--script", none, "--png", png},
                                 RLIM_INFINITY, HostCopy(), kAlarmSeconds);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(png));
  if (c.lines > 1) {
    EXPECT_NE(r.out.find(" INSERT\n"), std::string::npos) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Crafted, CraftedDrawingTest, ::testing::ValuesIn(CraftedCases()),
                         [](const ::testing::TestParamInfo<kes_crafted::Case>& info) {
                           return std::string(info.param.name);
                         });

namespace {
// A fresh copy of the host's build folder, as a user gets it by copying the folder, runs the
// process database editor: what the module needs at run time (its databases) was put there by
// the build.
TEST_F(CadHostTest, FreshCopyOfTheProgramFolderOpensTheProcessDatabase) {
  const std::string exe = kes_testing::CopyOfProgramFolder(CADHOST_EXE, dir / "prog");
  ASSERT_FALSE(exe.empty());
  RunResult r = RunCadHost({"--script", Data("testdata/procdb/database.scr")}, RLIM_INFINITY, exe);
  EXPECT_EQ(0, r.status) << r.out << r.err;
  EXPECT_EQ(std::string::npos, (r.out + r.err).find("Could not find file")) << r.out << r.err;
  EXPECT_EQ(std::string::npos, (r.out + r.err).find("not answered")) << r.out << r.err;
}
}  // namespace

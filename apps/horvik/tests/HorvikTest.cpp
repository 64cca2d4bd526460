// horvik as a user runs it: arguments, a script, the picture, and the failures that end the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "apps/horvik/tests/HorvikProgram.h"
#include "apps/horvik/Horvik.h"
#include "platform/win/codec.h"
#include "platform/win/tests/FullDisk.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "common/taskio/testing/TaskFileDecoder.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"
#include "standalone/shell/NcDoc.h"

namespace fs = std::filesystem;

namespace {

// A saved drawing: its header, the view block, then the entities in drawing order.
void LoadDrawing(const fs::path& path, CAcDbDatabase& db, std::vector<CAcDbEntity*>& all) {
  CFile file;
  ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load);
  NcFileHeader header;
  ASSERT_EQ(sizeof(header), ar.Read(&header, sizeof(header)));
  EXPECT_STREQ("NCP", header.magic);
  CNcViewport vp;
  vp.Serialize(ar);
  db.Serialize(ar);
  ar.Close();
  const CAcDbEntityList& list = db.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) all.push_back(static_cast<CAcDbEntity*>(list.GetNext(pos)));
}

class HorvikTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("horvik_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(const std::string& args) {
    std::string cmd = std::string(HorvikExe()) + " " + args + " >" + (dir_ / "out.txt").string() + " 2>" +
                      (dir_ / "err.txt").string();
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Runs testdata/horvik/<name>.scr in the test folder with its picture in out/<name>.png, then
  // loads the drawing the script saved as out/<name>.ncp.
  void RunScriptAndLoad(const std::string& name, CAcDbDatabase& db, std::vector<CAcDbEntity*>& all) {
    fs::create_directories(dir_ / "out");
    const std::string src = KES_SOURCE_DIR;
    if (!fs::exists(dir_ / "testdata")) fs::create_directory_symlink(fs::path(src) / "testdata", dir_ / "testdata");
    std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " --script " + src + "/testdata/horvik/" + name +
                      ".scr --png out/" + name + ".png >out.txt 2>err.txt";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
    EXPECT_GT(fs::file_size(dir_ / "out" / (name + ".png")), 2000u);
    ASSERT_NO_FATAL_FAILURE(LoadDrawing(dir_ / "out" / (name + ".ncp"), db, all));
  }
  std::string Read(const char* name) {
    std::ifstream in(dir_ / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string ViewBlock(const std::string& file) { return file.substr(kHeaderSize, kNcViewportBlockSize); }
  // The viewport block of the drawing opened and saved after Zoom All.
  std::string ZoomAllBlock(const std::string& drawing) {
    const fs::path saved = dir_ / "zoomed.ncp";
    fs::remove(saved);
    EXPECT_EQ(0, Run(drawing + " --script " + Script("ZOOMALL\n%file " + saved.string() + "\n%command 57604\n")))
        << Read("err.txt");
    return ViewBlock(ReadBytes(saved));
  }
  static constexpr size_t kHeaderSize = sizeof(NcFileHeader);
  static constexpr size_t kBlocksEnd = kHeaderSize + kNcViewportBlockSize;
  std::string Script(const std::string& text) {
    fs::path p = dir_ / "run.scr";
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(HorvikTest, ArgumentsAreParsed) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* file;
    const char* script;
    const char* png;
    bool headless = false;
  } cases[] = {
      {{}, true, "", "", ""},
      {{"--headless", "a.ncp"}, true, "a.ncp", "", "", true},
      {{"a.ncp", "--script", "s.scr", "--png", "p.png"}, true, "a.ncp", "s.scr", "p.png"},
      {{"--png"}, false, "", "", ""},
      {{"a.ncp", "b.ncp"}, false, "", "", ""},
      {{"--save", "x"}, false, "", "", ""},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("horvik")};
    for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    kes::horvik::Options o;
    std::string error;
    EXPECT_EQ(c.ok, kes::horvik::ParseArgs((int)argv.size(), argv.data(), o, error));
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(c.file, o.file);
    EXPECT_EQ(c.script, o.script);
    EXPECT_EQ(c.png, o.png);
    EXPECT_EQ(c.headless, o.headless);
  }
}

TEST_F(HorvikTest, StartScriptRunsAndRendersTheMainWindow) {
  std::string png = (dir_ / "start.png").string();
  EXPECT_EQ(0, Run("--script " + std::string(KES_SOURCE_DIR) + "/testdata/horvik/start.scr --png " + png)) << Read("err.txt");
  std::string out = Read("out.txt");
  EXPECT_NE(std::string::npos, out.find("---           Horvik V1.0 20170605"));
  EXPECT_NE(std::string::npos, out.find("EditCmdFinish:OSNAP"));
  ASSERT_TRUE(fs::exists(png));
  EXPECT_GT(fs::file_size(png), 1000u);
}

TEST_F(HorvikTest, KeywordScriptTypesEveryLineIntoTheCommandLine) {
  fs::create_directories(dir_ / "out");
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " --script " + std::string(KES_SOURCE_DIR) +
                    "/testdata/horvik/keywords.scr --png out/horvik_frame.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  std::string out = Read("out.txt");
  // Each typed line is looked up, then logged as finished; the commands show their first prompt.
  struct {
    const char* text;
    int times;
  } expected[] = {
      {"ParseCmdLine:c\n", 1},  {"<复制>请选择对象:", 1}, {"<圆>请输入圆心:", 1},
      {"ParseCmdLine:line\n", 1}, {"<直线>请输入第一点:", 2},  // the empty line repeats it
      {"EditCmdFinish:\n", 1},  {"ParseCmdLine:LIN\n", 1},            {"<镜像>请选择对象:", 1},
      {"ParseCmdLine:@10<90\n", 1}, {"EditCmdFinish:@10<90\n", 1},
  };
  for (const auto& e : expected) {
    int n = 0;
    for (size_t at = out.find(e.text); at != std::string::npos; at = out.find(e.text, at + 1)) ++n;
    EXPECT_EQ(e.times, n) << e.text;
  }
  ASSERT_TRUE(fs::exists(dir_ / "out" / "horvik_frame.png"));
  EXPECT_GT(fs::file_size(dir_ / "out" / "horvik_frame.png"), 5000u);
}

TEST_F(HorvikTest, FailuresEndTheRunWithAMessage) {
  EXPECT_NE(0, Run("--script " + (dir_ / "missing.scr").string()));
  EXPECT_NE(std::string::npos, Read("err.txt").find("cannot read the script"));
  std::ofstream(dir_ / "bad.ncp") << std::string(400, 'x');
  EXPECT_NE(0, Run((dir_ / "bad.ncp").string() + " --script " + Script("ZOOMALL\n")));
  EXPECT_NE(std::string::npos, Read("err.txt").find("cannot open"));
  EXPECT_NE(std::string::npos, Read("out.txt").find("message box: \"无效的文件!\""));
  EXPECT_NE(0, Run("--script " + Script("%wheel up\n")));
  EXPECT_NE(std::string::npos, Read("err.txt").find("could not be applied"));
  EXPECT_NE(0, Run("--script " + Script("%command 34008\n")));  // Undo is grey on a new drawing
}

// A disk that takes nothing more (a file-size limit): the log cannot be written, which is said
// once, and the run goes on to its end; the settings that cannot be saved at exit are told once,
// naming the file, the previous file stays and the run fails. Nothing aborts.
TEST_F(HorvikTest, AFullDiskIsToldAndTheRunGoesOn) {
  const std::string script = std::string(KES_SOURCE_DIR) + "/testdata/horvik/start.scr";
  ASSERT_EQ(0, Run("--script " + script)) << Read("err.txt");  // the log and the settings exist
  const fs::path registry = dir_ / "config" / "kestrova" / "registry.ini";
  // A setting the program stores at exit is missing from the file (settings it holds already
  // are not written again), so the exit has something to save.
  std::string previous = Read("config/kestrova/registry.ini");
  const size_t material = previous.find("m_strMaterial=");
  ASSERT_NE(material, std::string::npos) << previous;
  previous.erase(material, previous.find('\n', material) + 1 - material);
  std::ofstream(registry, std::ios::binary | std::ios::trunc) << previous;
  const char* exe = HorvikExe();
  const kes::test::ChildResult r = kes::test::RunOnFullDisk(1, [&] {
    dup2(2, 1);
    execl(exe, exe, "--script", script.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
  EXPECT_EQ(1, r.status) << r.err;
  EXPECT_EQ(std::string::npos, r.err.find("terminate called")) << r.err;
  auto times = [&](const std::string& text) {
    size_t n = 0;
    for (size_t at = r.err.find(text); at != std::string::npos; at = r.err.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(1u, times("CMD_20121221_101212.log cannot be written")) << r.err;
  EXPECT_EQ(1u, times("cannot save " + registry.string() + ": File too large")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("OSNAP")) << r.err;  // the script ran on
  EXPECT_EQ(previous, Read("config/kestrova/registry.ini"));
}

// Every save of a drawing's work onto a disk that takes nothing more: the drawing (.ncp), its
// DXF export, the NC program and the task sent to a file. Each names its file, keeps the previous
// file byte for byte and fails the run; nothing aborts.
TEST_F(HorvikTest, EverySaveOnAFullDiskKeepsThePreviousFileAndFailsTheRun) {
  fs::create_directories(dir_ / "out");
  const std::string src = KES_SOURCE_DIR;
  if (!fs::exists(dir_ / "testdata")) fs::create_directory_symlink(fs::path(src) / "testdata", dir_ / "testdata");
  // The plate's wire path, as in send.scr; its bottom edge passes through 10,0.
  const std::string platePath =
      "%file testdata/demo/plate.dxf\n%command 34060\nPATHLINK\n30,-10\n30,0\n%move 45,0.5\n45,0.5\nR\n";
  struct Case {
    const char* what;
    const char* file;  // under out/
    std::string save;  // the script's lines that save it (the file exists: its question is answered)
  } cases[] = {
      {"drawing", "full.ncp", "%file out/full.ncp\n%answer yes\n%command 57604\n"},
      {"DXF export", "full.dxf", "%file out/full.dxf\n%answer yes\n%command 34082\n"},
      {"NC program", "full.NCG", "PATHTOG\n10,0\n%file out/full.NCG\n%answer yes\n%rclick 10,0\n"},
      {"task to a file", "full.tsk", "SENDCUTTASK\n%file out/full.tsk\n%answer yes\n%click 1017\n10,0\n%dialog 203\n%click 1\n"},
  };
  const char* exe = HorvikExe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = Script(platePath + c.save);
    const fs::path file = dir_ / "out" / c.file;
    const std::string previous = std::string("previous ") + c.file;
    const auto run = [&](rlim_t limit) {
      return kes::test::RunOnFullDisk(limit, [&] {
        if (chdir(dir_.c_str()) != 0) return 126;
        dup2(2, 1);
        execl(exe, exe, "--script", script.c_str(), static_cast<char*>(nullptr));
        return 127;
      });
    };
    // With room on the disk the save reaches the file.
    std::ofstream(file) << previous;
    const kes::test::ChildResult roomy = run(RLIM_INFINITY);
    ASSERT_EQ(0, roomy.status) << roomy.err;
    ASSERT_NE(previous, Read(("out/" + std::string(c.file)).c_str()));

    std::ofstream(file) << previous;
    const kes::test::ChildResult full = run(16);
    EXPECT_NE(0, full.status) << full.err;
    EXPECT_NE(-1, full.status) << "killed by a signal\n" << full.err;
    EXPECT_EQ(std::string::npos, full.err.find("terminate called")) << full.err;
    EXPECT_NE(std::string::npos, full.err.find(std::string(c.file) + ": File too large")) << full.err;
    EXPECT_EQ(previous, Read(("out/" + std::string(c.file)).c_str()));
    for (const auto& entry : fs::directory_iterator(dir_ / "out"))
      EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".~")) << entry.path();
  }
}

TEST_F(HorvikTest, SampleOpensRendersAndSavesUnderANewName) {
  fs::create_directories(dir_ / "out");
  std::string src = KES_SOURCE_DIR;
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " " + src + "/testdata/horvik/sample.ncp --script " + src +
                    "/testdata/horvik/save_as.scr --png out/sample.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  ASSERT_TRUE(fs::exists(dir_ / "out" / "sample.png"));
  EXPECT_GT(fs::file_size(dir_ / "out" / "sample.png"), 2000u);
  // The sample's saved view hides part of it in the window of a scripted run, so it opens fitted
  // as Zoom All fits it: saved unchanged but for that view, header and drawing byte for byte, the
  // viewport block the one Zoom All makes.
  const std::string original = ReadBytes(src + "/testdata/horvik/sample.ncp");
  const std::string saved = ReadBytes(dir_ / "out" / "sample_saved.ncp");
  ASSERT_GT(original.size(), kBlocksEnd);
  ASSERT_EQ(original.size(), saved.size());
  EXPECT_TRUE(original.compare(0, kHeaderSize, saved, 0, kHeaderSize) == 0);
  EXPECT_TRUE(original.compare(kBlocksEnd, std::string::npos, saved, kBlocksEnd, std::string::npos) == 0);
  EXPECT_NE(ViewBlock(original), ViewBlock(saved));
  EXPECT_EQ(ZoomAllBlock(src + "/testdata/horvik/sample.ncp"), ViewBlock(saved));
}

// An opened drawing whose saved view shows all of it keeps that view byte for byte; one whose view
// shows only part of it (or nothing) opens fitted and centred: its extents inside the window, the
// limiting direction filled but for a margin, their centre in the middle.
TEST_F(HorvikTest, AnOpenedDrawingIsFittedWhereItsSavedViewHidesPartOfIt) {
  const std::string src = KES_SOURCE_DIR;
  const std::string sample = ReadBytes(src + "/testdata/horvik/sample.ncp");
  const std::string fitted = ZoomAllBlock(src + "/testdata/horvik/sample.ncp");
  ASSERT_EQ(static_cast<size_t>(kNcViewportBlockSize), fitted.size());
  double fitScale = 0;
  std::memcpy(&fitScale, fitted.data() + 16, sizeof fitScale);
  INT cx = 0, cy = 0;
  std::memcpy(&cx, fitted.data() + 24, sizeof cx);
  std::memcpy(&cy, fitted.data() + 28, sizeof cy);
  // The fitted view geometrically.
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(LoadDrawing(src + "/testdata/horvik/sample.ncp", db, all));
  double maxX = 0, minX = 0, maxY = 0, minY = 0;
  db.GetExtents(maxX, minX, maxY, minY);
  {
    CNcViewport vp;
    CMemFile mem;
    mem.Write(fitted.data(), (UINT)fitted.size());
    mem.SeekToBegin();
    CArchive ar(&mem, CArchive::load);
    vp.Serialize(ar);
    ar.Close();
    POINT lo{}, hi{}, mid{};
    vp.WorldToScreen(CAcGePoint2d(minX, minY), lo);
    vp.WorldToScreen(CAcGePoint2d(maxX, maxY), hi);
    vp.WorldToScreen(CAcGePoint2d((minX + maxX) / 2, (minY + maxY) / 2), mid);
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, 2 * cx + 1);
    EXPECT_GE(hi.y, 0);
    EXPECT_LE(lo.y, 2 * cy + 1);
    // The larger extent spans the smaller side of the view.
    EXPECT_LE(std::abs(std::max(hi.x - lo.x, lo.y - hi.y) - 2 * std::min(cx, cy)), 2)
        << hi.x - lo.x << " x " << lo.y - hi.y << " in " << 2 * cx << " x " << 2 * cy;
    EXPECT_EQ(cx, mid.x);
    EXPECT_EQ(cy, mid.y);
  }
  auto withView = [&](double originX, double originY, double scale) {
    std::string block = fitted;
    std::memcpy(block.data(), &originX, sizeof originX);
    std::memcpy(block.data() + 8, &originY, sizeof originY);
    std::memcpy(block.data() + 16, &scale, sizeof scale);
    return block;
  };
  const double midX = (minX + maxX) / 2, midY = (minY + maxY) / 2;
  const struct {
    const char* name;
    std::string view;
    bool kept;
  } cases[] = {
      {"smaller, centred", withView(midX, midY, fitScale / 2), true},
      {"smaller, off centre", withView(midX + 10, midY - 5, fitScale / 2), true},
      {"too close", withView(midX, midY, fitScale * 4), false},
      {"elsewhere", withView(midX + 1e4, midY, fitScale / 2), false},
      // At half the fitted scale: the right edge of the extents 3 pixels inside and outside.
      {"right edge just in", withView(maxX - (cx - 3) / (fitScale / 2), midY, fitScale / 2), true},
      {"right edge just out", withView(maxX - (cx + 3) / (fitScale / 2), midY, fitScale / 2), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path drawing = dir_ / "view.ncp", saved = dir_ / "view_saved.ncp";
    fs::remove(saved);
    std::string bytes = sample;
    bytes.replace(kHeaderSize, kNcViewportBlockSize, c.view);
    std::ofstream(drawing, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(0, Run(drawing.string() + " --script " + Script("%file " + saved.string() + "\n%command 57604\n")))
        << Read("err.txt");
    const std::string out = ReadBytes(saved);
    EXPECT_EQ(c.kept ? c.view : fitted, ViewBlock(out));
    EXPECT_TRUE(bytes.compare(kBlocksEnd, std::string::npos, out, kBlocksEnd, std::string::npos) == 0);
  }
}

TEST_F(HorvikTest, SquarePathRendersAndExportsToDxf) {
  fs::create_directories(dir_ / "out");
  std::string src = KES_SOURCE_DIR;
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " " + src + "/testdata/horvik/square_path.ncp --script " +
                    src + "/testdata/horvik/dxf_export.scr --png out/square_path.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  EXPECT_GT(fs::file_size(dir_ / "out" / "square_path.png"), 1000u);
  std::string dxf = Read("out/square_path.dxf");
  EXPECT_EQ(dxf.substr(0, 29), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  size_t lines = 0;
  for (size_t at = dxf.find("LINE\r\n8\r\nBrennic_Path"); at != std::string::npos; at = dxf.find("LINE\r\n8\r\nBrennic_Path", at + 1))
    ++lines;
  EXPECT_EQ(4u, lines);
}

TEST_F(HorvikTest, PlateIsDrawnByTypedAndSnappedPoints) {
  fs::create_directories(dir_ / "out");
  std::string src = KES_SOURCE_DIR;
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " --script " + src +
                    "/testdata/horvik/plate_draw.scr --png out/plate_draw.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  EXPECT_GT(fs::file_size(dir_ / "out" / "plate_draw.png"), 2000u);
  std::string out = Read("out.txt");
  EXPECT_NE(std::string::npos, out.find("<三点圆弧>请输入第三点:"));
  EXPECT_NE(std::string::npos, out.find("<圆>请输入直径:"));
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(LoadDrawing(dir_ / "out" / "plate_draw.ncp", db, all));
  ASSERT_EQ(6u, all.size());
  // The outline is closed: each piece starts exactly where the one before ends.
  const CAcGePoint2d corners[] = {{-30, -20}, {30, -20}, {30, 10}, {-30, 10}, {-30, -20}};
  for (int i = 0; i < 4; ++i) {
    auto* curve = dynamic_cast<CAcDbCurve*>(all[i]);
    ASSERT_NE(nullptr, curve) << i;
    CAcGePoint2d s, e;
    ASSERT_TRUE(curve->GetStartPoint(s));
    ASSERT_TRUE(curve->GetEndPoint(e));
    EXPECT_NEAR(0.0, s.DistanceTo(corners[i]), 1e-9) << i;
    EXPECT_NEAR(0.0, e.DistanceTo(corners[i + 1]), 1e-9) << i;
  }
  auto* arc = dynamic_cast<CAcDbArc*>(all[2]);
  ASSERT_NE(nullptr, arc);
  EXPECT_NEAR(50.0, arc->GetGeArc().GetRadius(), 1e-9);
  EXPECT_NEAR(0.0, arc->GetGeArc().Center().DistanceTo(CAcGePoint2d(0, -30)), 1e-9);
  EXPECT_EQ(0, arc->GetGeArc().GetDirection());  // over the top, counter-clockwise
  const double radii[] = {5, 4};
  const CAcGePoint2d centres[] = {{-15, -5}, {15, -5}};
  for (int i = 0; i < 2; ++i) {
    auto* circle = dynamic_cast<CAcDbCircle*>(all[4 + i]);
    ASSERT_NE(nullptr, circle) << i;
    EXPECT_NEAR(radii[i], circle->GetGeCircle().GetRadius(), 1e-9);
    EXPECT_NEAR(0.0, circle->GetGeCircle().Center().DistanceTo(centres[i]), 1e-9);
  }
}

TEST_F(HorvikTest, PlateIsImportedAndGetsAPathOnItsOutline) {
  fs::create_directories(dir_ / "out");
  const std::string src = KES_SOURCE_DIR;
  fs::create_directory_symlink(fs::path(src) / "testdata", dir_ / "testdata");
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " --script " + src +
                    "/testdata/horvik/plate_path.scr --png out/plate_path.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  EXPECT_GT(fs::file_size(dir_ / "out" / "plate_path.png"), 2000u);
  EXPECT_NE(std::string::npos, Read("out.txt").find("<链式生成路径>请选择切入点:"));
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(LoadDrawing(dir_ / "out" / "plate_path.ncp", db, all));
  // The imported plate (four lines, two corner arcs, the hole) and the path.
  std::vector<CAcDbPath*> paths;
  int lines = 0, arcs = 0, circles = 0;
  for (CAcDbEntity* e : all) {
    if (auto* p = dynamic_cast<CAcDbPath*>(e)) paths.push_back(p);
    else if (dynamic_cast<CAcDbLine*>(e)) ++lines;
    else if (dynamic_cast<CAcDbArc*>(e)) ++arcs;
    else if (dynamic_cast<CAcDbCircle*>(e)) ++circles;
  }
  EXPECT_EQ(4, lines);
  EXPECT_EQ(2, arcs);
  EXPECT_EQ(1, circles);
  ASSERT_EQ(1u, paths.size());
  CAcGePath2d& g = *paths[0]->GetGePath();
  EXPECT_EQ(2, g.GetSide());
  EXPECT_EQ(100, g.GetOffset());
  // Lead-in to the cut point on the bottom edge, then the seven pieces of the outline, each starting
  // where the one before ends, back to the cut point.
  ASSERT_EQ(8, g.GetCount());
  CAcGePoint2d cut, at, end;
  g.GetAt(0)->GetEndPoint(cut);
  EXPECT_NEAR(0, cut.y, 1e-9);  // on the bottom edge (the click may snap to its middle)
  EXPECT_GT(cut.x, 0);
  EXPECT_LT(cut.x, 55);
  double length = 0, area = 0;
  at = cut;
  for (int i = 1; i < g.GetCount(); ++i) {
    CAcGeCurve2d* c = g.GetAt(i);
    CAcGePoint2d s;
    c->GetStartPoint(s);
    EXPECT_LT(s.DistanceTo(at), 0.001) << i;
    double l = 0;
    c->GetLength(l);
    length += l;
    // The enclosed area from points along the member (shoelace).
    CAcGePoint2d prev = s;
    for (int k = 1; k <= 200; ++k) {
      CAcGePoint2d q;
      c->GetPointAtParam(k / 200.0, q);
      area += (prev.x * q.y - q.x * prev.y) / 2;
      prev = q;
    }
    c->GetEndPoint(at);
  }
  EXPECT_LT(at.DistanceTo(cut), 0.001);
  const double pi = 3.14159265358979323846;
  EXPECT_NEAR(180 + 5 * pi, length, 1e-6);
  // Counter-clockwise round the plate: the right side, where the wire is kept, is outside.
  EXPECT_NEAR(2400 - 2 * (25 - 25 * pi / 4), area, 0.01);
  // The NC program of the path: compensation to the right by 100 um, ending at the cut point.
  CNcIsoTemplate iso;
  CNcNcWriter writer;
  writer.SetTemplate(&iso);
  writer.Toggle(paths[0]);
  writer.WriteFile((dir_ / "out" / "plate_path.NCG").c_str());
  const std::string nc = Read("out/plate_path.NCG");
  EXPECT_NE(std::string::npos, nc.find(std::string((LPCTSTR)iso.m_strCompRight) + " " + std::string((LPCTSTR)iso.m_strCompWord) + "100"))
      << nc;
}

// Distance from p to the path's contour (every member after the lead-in), from points along it.
double DistanceToContour(CAcGePath2d& g, const CAcGePoint2d& p) {
  double best = 1e300;
  for (int i = 1; i < g.GetCount(); ++i) {
    CAcGeCurve2d* c = g.GetAt(i);
    double t = 0;
    CAcGePoint2d on;
    if (c->GetParamAtPoint(p, t) && c->GetPointAtParam(t, on)) best = std::fmin(best, on.DistanceTo(p));
    CAcGePoint2d s, e;
    c->GetStartPoint(s);
    c->GetEndPoint(e);
    best = std::fmin(best, std::fmin(s.DistanceTo(p), e.DistanceTo(p)));
  }
  return best;
}

// A plate 100 x 30 whose top edge is an arc of radius 1e5 (sagitta 0.0125): Zoom All frames the
// plate, not the arc's circle, so the wire hole typed at (50, 20) stays there (it is not snapped
// to the arc's end (100, 30)); the walk from the cut point (50, 0) goes round and closes, and the
// top of the contour follows the arc (30.0125 in the middle).
TEST_F(HorvikTest, AFlatArcOfAHugeRadiusIsFramedAndCutWhereDrawn) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("flat_arc_plate", db, all));
  CAcDbPath* path = nullptr;
  for (CAcDbEntity* e : all)
    if (auto* p = dynamic_cast<CAcDbPath*>(e)) path = p;
  ASSERT_NE(nullptr, path);
  CAcGePath2d& g = *path->GetGePath();
  ASSERT_GE(g.GetCount(), 5);
  CAcGePoint2d hole, cut, end;
  g.GetAt(0)->GetStartPoint(hole);
  g.GetAt(0)->GetEndPoint(cut);
  EXPECT_LT(hole.DistanceTo(CAcGePoint2d(50, 20)), 0.5) << hole.x << "," << hole.y;
  EXPECT_NEAR(0, cut.y, 1e-9);
  EXPECT_LT(std::fabs(cut.x - 50), 0.5);
  g.GetAt(g.GetCount() - 1)->GetEndPoint(end);
  EXPECT_LT(end.DistanceTo(cut), 0.001);
  // The contour passes the arc's top, 30.0125 above the middle of the bottom edge.
  EXPECT_LT(DistanceToContour(g, CAcGePoint2d(50, 30.0125)), 1e-6);
  EXPECT_GT(DistanceToContour(g, CAcGePoint2d(50, 30)), 0.01);
  // The view shows the plate: its viewport scale frames about 100 mm, not kilometres.
  double maxX = 0, minX = 0, maxY = 0, minY = 0;
  db.GetExtents(maxX, minX, maxY, minY);
  EXPECT_LT(maxX - minX, 200);
  EXPECT_LT(maxY - minY, 200);
}

// The plate's path made a multi-pass path by script: two passes on the right at 0.22 and 0.12
// from the outline, the boss cut once 0.16 from it, then the retract to the cut point; the task
// file written from the saved drawing decodes into these passes.
TEST_F(HorvikTest, PlatePathBecomesAMultiPassPathWhoseTaskDecodesIntoItsPasses) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("plate_multipass", db, all));
  CAcDbPath* path = nullptr;
  CAcDbPathNTimes* multi = nullptr;
  for (CAcDbEntity* e : all) {
    if (auto* p = dynamic_cast<CAcDbPath*>(e)) path = p;
    if (auto* m = dynamic_cast<CAcDbPathNTimes*>(e)) multi = m;
  }
  ASSERT_NE(nullptr, path);
  ASSERT_NE(nullptr, multi);
  // First pass, second pass, the boss once, the retract.
  ASSERT_EQ(4, multi->GetTrackCount());
  CNcMultiPassTaskWriter writer;
  writer.AddPath(multi);
  CMemFile file;
  ASSERT_EQ(1, writer.WriteTask(file));
  taskio_test::Bytes bytes(file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  taskio_test::DecodedTask task;
  std::string why;
  ASSERT_TRUE(taskio_test::DecodeTask(bytes, task, &why)) << why;
  ASSERT_EQ(4u, task.params.size());
  EXPECT_STREQ("第1刀", kes::GbkToUtf8(task.params[0].m_szName).c_str());
  EXPECT_STREQ("第3刀(台阶)", kes::GbkToUtf8(task.params[2].m_szName).c_str());
  EXPECT_STREQ("退刀", kes::GbkToUtf8(task.params[3].m_szName).c_str());
  // The move records by pass: every point away from the corners and the joins at its distance
  // from the outline.
  CAcGePath2d& g = *path->GetGePath();
  std::vector<CAcGePoint2d> corners;
  for (int i = 1; i < g.GetCount(); ++i) {
    CAcGePoint2d s;
    g.GetAt(i)->GetStartPoint(s);
    corners.push_back(s);
  }
  CAcGePoint2d boss;
  g.GetAt(g.GetCount() - 1)->GetEndPoint(boss);  // the boss ends where the outline closes
  const double offsets[] = {0.22, 0.12, 0.16};
  std::vector<std::vector<tskfile::LineXY>> byPass;
  int header = -1;
  for (const tskfile::LineXY& m : task.lines) {
    if (m.m_nParamIndex != header) byPass.emplace_back();
    header = m.m_nParamIndex;
    byPass.back().push_back(m);
  }
  ASSERT_EQ(4u, byPass.size());
  // The lead-in from the wire hole to the cut point.
  CAcGeLine2d leadIn(multi->m_ptStart, boss);
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    // The first record of a main pass comes from where the pass before ended; the last of the
    // boss pass is its step towards the end point before the retract.
    const std::vector<tskfile::LineXY>& moves = byPass[pass];
    int checked = 0;
    for (size_t k = pass < 2 ? 1 : 0; k < (pass < 2 ? moves.size() : moves.size() - 1); ++k) {
      const CAcGePoint2d p(multi->m_ptStart.x + moves[k].m_nX / 1000.0, multi->m_ptStart.y + moves[k].m_nY / 1000.0);
      double t = 0;
      CAcGePoint2d foot;
      bool nearJoin = leadIn.GetParamAtPoint(p, t) && leadIn.GetPointAtParam(t, foot) && foot.DistanceTo(p) < 1;
      // On the main passes: the corners and the step onto the boss pass near the cut point.
      for (const CAcGePoint2d& c : corners) nearJoin = nearJoin || (pass < 2 && p.DistanceTo(c) < 1);
      nearJoin = nearJoin || (pass < 2 && p.DistanceTo(boss) < 4);
      if (nearJoin) continue;
      ++checked;
      EXPECT_NEAR(offsets[pass], DistanceToContour(g, p), 0.002) << p.x << ", " << p.y;
    }
    EXPECT_GT(checked, pass < 2 ? 20 : 0);
  }
  // The chain path's walk came round to its cut point: the retract ends at the wire hole, not on
  // the part at the cut point.
  const tskfile::LineXY& last = task.lines.back();
  EXPECT_EQ(0, last.m_nX);
  EXPECT_EQ(0, last.m_nY);
}

TEST_F(HorvikTest, DefaultGearAndRackAreInsertedThroughTheirDialogs) {
  fs::create_directories(dir_ / "out");
  std::string src = KES_SOURCE_DIR;
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " --script " + src +
                    "/testdata/horvik/gears.scr --png out/gears.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  EXPECT_GT(fs::file_size(dir_ / "out" / "gears.png"), 2000u);
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(LoadDrawing(dir_ / "out" / "gears.ncp", db, all));
  // The rack's 28 lines come last, its body closing at (50, 0); before them the gear of 42 teeth
  // lies between its root circle (39.5) and its tip circle (44).
  ASSERT_GT(all.size(), 28u + 42u);
  const size_t gear = all.size() - 28;
  EXPECT_EQ(0u, gear % 42);
  for (size_t i = 0; i < all.size(); ++i) {
    auto* curve = dynamic_cast<CAcDbCurve*>(all[i]);
    ASSERT_NE(nullptr, curve) << i;
    CAcGePoint2d s, e;
    ASSERT_TRUE(curve->GetStartPoint(s));
    ASSERT_TRUE(curve->GetEndPoint(e));
    if (i < gear) {
      for (const CAcGePoint2d& p : {s, e}) {
        EXPECT_GE(std::hypot(p.x, p.y), 39.5 - 1e-6) << i;
        EXPECT_LE(std::hypot(p.x, p.y), 44.0 + 1e-6) << i;
      }
    } else {
      EXPECT_NE(nullptr, dynamic_cast<CAcDbLine*>(all[i])) << i;
    }
  }
  CAcGePoint2d end;
  static_cast<CAcDbCurve*>(all.back())->GetEndPoint(end);
  EXPECT_NEAR(0.0, end.DistanceTo(CAcGePoint2d(50, 0)), 1e-9);
}

// Two rectangles made wire paths, then PATH4AXIS through its dialog: the taper path is placed below
// them, its passes run along both contours moved to the placement point, the last pass is the
// return move, and its task records can be written.
TEST_F(HorvikTest, TwoContoursBecomeATaperPathBelowThem) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("taper", db, all));
  CAcDbPath4AxisEx* taper = nullptr;
  int paths = 0;
  for (CAcDbEntity* e : all) {
    if (auto* t = dynamic_cast<CAcDbPath4AxisEx*>(e)) taper = t;
    if (dynamic_cast<CAcDbPath*>(e)) ++paths;
  }
  EXPECT_EQ(2, paths);
  ASSERT_NE(nullptr, taper);
  ASSERT_GE(taper->GetPassCount(), 2);
  EXPECT_STREQ("退刀", kes::GbkToUtf8(taper->GetPass(taper->GetPassCount() - 1)->m_param.m_szName).c_str());
  // The wire holes (20, -5) below and (20, 2) above went to the placement point (20, -45): the
  // lower rectangle now spans [0, 40] x [-40, -10], the upper one [5, 35] x [-42, -22].
  const CAcGePoint2d place = taper->m_ptLeadInLower;
  EXPECT_LT(place.DistanceTo(CAcGePoint2d(20, -45)), 0.5);
  auto offRect = [](double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = std::fmax(std::fmax(x0 - x, 0.0), x - x1), dy = std::fmax(std::fmax(y0 - y, 0.0), y - y1);
    if (dx > 0 || dy > 0) return std::hypot(dx, dy);
    return std::fmin(std::fmin(x - x0, x1 - x), std::fmin(y - y0, y1 - y));
  };
  const double sx = place.x - 20, sy = place.y + 45;
  const CNcTrack4Axis& first = *taper->GetPass(0);
  int records = 0;
  for (POSITION pos = first.m_nodes.GetHeadPosition(); pos;) {
    const CNcTrack4AxisNode* n = first.m_nodes.GetNext(pos);
    if (records++ == 0) continue;  // the lead node at the placement point
    EXPECT_LT(offRect(n->m_doLowerX - sx, n->m_doLowerY - sy, 0, -40, 40, -10), 0.5) << records;
    EXPECT_LT(offRect(n->m_doUpperX - sx, n->m_doUpperY - sy, 5, -42, 35, -22), 0.5) << records;
  }
  EXPECT_GE(records, 5);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  int headers = 0, moves = 0;
  taper->WriteTaskHeaders(ar, headers);
  EXPECT_EQ(1, taper->WriteTaskLeadIn(ar, moves, 0, 0));
  EXPECT_EQ(1, taper->WriteTaskSegments(ar, moves, 0, 0));
  ar.Close();
  EXPECT_EQ(taper->GetPassCount(), headers);
  EXPECT_GT(moves, 5);
}

}  // namespace

TEST_F(HorvikTest, PlateIsCopiedTurnedArrayedAndPartlyErased) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("edit", db, all));
  // The original plate, its copy turned a quarter about (100, -5) and that copy 70 higher.
  const CAcGePoint2d corners[] = {{-30, -20}, {30, -20}, {30, 10},  {-30, 10}, {85, -35}, {115, -35},
                                  {115, 25},  {85, 25},  {85, 35},  {115, 35}, {115, 95}, {85, 95}};
  int hits[12] = {};
  struct Hole {
    CAcGePoint2d centre;
    double radius;
  } holes[] = {{{15, -5}, 4}, {{100, -20}, 5}, {{100, 10}, 4}, {{100, 50}, 5}, {{100, 80}, 4}};
  int holeHits[5] = {};
  int lines = 0;
  for (CAcDbEntity* e : all) {
    if (auto* line = dynamic_cast<CAcDbLine*>(e)) {
      ++lines;
      CAcGePoint2d ends[2];
      line->GetStartPoint(ends[0]);
      line->GetEndPoint(ends[1]);
      for (const CAcGePoint2d& p : ends) {
        bool found = false;
        for (int i = 0; i < 12; ++i)
          if (p.DistanceTo(corners[i]) < 1e-9) hits[i]++, found = true;
        EXPECT_TRUE(found) << p.x << "," << p.y;
      }
    } else if (auto* circle = dynamic_cast<CAcDbCircle*>(e)) {
      bool found = false;
      for (int i = 0; i < 5; ++i)
        if (circle->GetGeCircle().Center().DistanceTo(holes[i].centre) < 1e-9 &&
            std::fabs(circle->GetGeCircle().GetRadius() - holes[i].radius) < 1e-9)
          holeHits[i]++, found = true;
      EXPECT_TRUE(found) << circle->GetGeCircle().Center().x << "," << circle->GetGeCircle().Center().y;
    } else {
      ADD_FAILURE() << "an entity of another kind";
    }
  }
  // Three closed rectangles (every corner ends two edges) and the five holes left, each once.
  EXPECT_EQ(12, lines);
  for (int h : hits) EXPECT_EQ(2, h);
  for (int h : holeHits) EXPECT_EQ(1, h);
  EXPECT_NE(std::string::npos, Read("out.txt").find("dialog 204: %click 1000"));
}

TEST_F(HorvikTest, RectangleTrimmedFilletedChamferedOutlinedAndTilted) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("edit2", db, all));
  auto near = [](const CAcGePoint2d& a, const CAcGePoint2d& b) { return a.DistanceTo(b) < 1e-9; };
  auto inside = [](const CAcGePoint2d& p) { return p.x > -1e-9 && p.x < 40 + 1e-9 && p.y > -1e-9 && p.y < 20 + 1e-9; };
  struct Piece {
    CAcGePoint2d s, e;
    const CAcDbEntity* entity;
  };
  std::vector<Piece> source, outline;
  std::vector<const CAcGeArc2d*> arcs;
  for (CAcDbEntity* e : all) {
    auto* curve = dynamic_cast<CAcDbCurve*>(e);
    ASSERT_NE(nullptr, curve);
    Piece p{{}, {}, e};
    curve->GetStartPoint(p.s);
    curve->GetEndPoint(p.e);
    (inside(p.s) && inside(p.e) ? source : outline).push_back(p);
    if (auto* arc = dynamic_cast<CAcDbArc*>(e)) arcs.push_back(&arc->GetGeArc());
  }
  auto hasLine = [&](const std::vector<Piece>& set, CAcGePoint2d a, CAcGePoint2d b) {
    for (const Piece& p : set)
      if (dynamic_cast<const CAcDbLine*>(p.entity) && ((near(p.s, a) && near(p.e, b)) || (near(p.s, b) && near(p.e, a))))
        return true;
    return false;
  };
  // The rectangle with its filleted and chamfered corners, and the divider trimmed to it, then
  // squeezed to half its height.
  ASSERT_EQ(7u, source.size());
  EXPECT_TRUE(hasLine(source, {0, 0}, {37, 0}));
  EXPECT_TRUE(hasLine(source, {37, 0}, {40, 4}));
  EXPECT_TRUE(hasLine(source, {40, 4}, {40, 20}));
  EXPECT_TRUE(hasLine(source, {40, 20}, {5, 20}));
  EXPECT_TRUE(hasLine(source, {0, 15}, {0, 0}));
  EXPECT_TRUE(hasLine(source, {20, 0}, {20, 10}));
  // The fillet arc and its offset: concentric about (5, 15), 5 from the left and top edges' lines,
  // radii 5 and 7, so tangent to the edges and to their offsets.
  ASSERT_EQ(2u, arcs.size());
  for (const CAcGeArc2d* a : arcs) {
    EXPECT_TRUE(near(a->Center(), {5, 15}));
    EXPECT_TRUE(std::fabs(a->GetRadius() - 5) < 1e-9 || std::fabs(a->GetRadius() - 7) < 1e-9);
  }
  // The outline: six curves in a closed loop, every line 2 from the rectangle's edge beside it.
  ASSERT_EQ(6u, outline.size());
  for (const Piece& p : outline) {
    int next = 0;
    for (const Piece& q : outline) next += near(p.e, q.s);
    EXPECT_EQ(1, next) << p.e.x << "," << p.e.y;
    if (!dynamic_cast<const CAcDbLine*>(p.entity)) continue;
    bool beside = false;
    for (const Piece& q : source) {
      if (!dynamic_cast<const CAcDbLine*>(q.entity)) continue;
      const CAcGeVector2d d = q.e - q.s;
      auto dist = [&](const CAcGePoint2d& x) {
        const CAcGeVector2d v = x - q.s;
        return std::fabs(d.x * v.y - d.y * v.x) / d.Length();
      };
      if (std::fabs(dist(p.s) - 2) < 1e-9 && std::fabs(dist(p.e) - 2) < 1e-9) beside = true;
    }
    EXPECT_TRUE(beside) << p.s.x << "," << p.s.y;
  }
}

TEST_F(HorvikTest, SquarePathAreaZoomAndTaperProcessTrack) {
  fs::create_directories(dir_ / "out");
  const std::string src = KES_SOURCE_DIR;
  std::string cmd = "cd " + dir_.string() + " && " + HorvikExe() + " " + src + "/testdata/horvik/square_path.ncp --script " +
                    src + "/testdata/horvik/view_track.scr --png out/view_track.png >out.txt 2>err.txt";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(0, WEXITSTATUS(rc)) << Read("err.txt");
  EXPECT_NE(std::string::npos, Read("out.txt").find("路径的面积 : 100.000(mm2)"));
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(LoadDrawing(dir_ / "out" / "view_track.ncp", db, all));
  // The path was replaced by a track (Undo and Redo kept it) with one sync point on the right edge.
  ASSERT_EQ(1u, all.size());
  auto* track = dynamic_cast<CAcDbPathConic*>(all[0]);
  ASSERT_NE(nullptr, track);
  ASSERT_EQ(1, track->m_syncParams.GetSize());
  CAcGePoint2d p;
  ASSERT_TRUE(track->GetGePath()->GetPointAtParam(track->m_syncParams[0], p));
  EXPECT_NEAR(0.0, p.DistanceTo(CAcGePoint2d(10, 5)), 0.2);  // within the pick's pixels
  EXPECT_NEAR(10.0, p.x, 1e-9);                                // on the edge
}

TEST_F(HorvikTest, PathWizardOnThePlateAndTheInquiryCommands) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("path_wizard", db, all));
  const std::string out = Read("out.txt");
  EXPECT_NE(std::string::npos, out.find("两条直线垂直,夹角为90度!")) << out;
  std::vector<CAcDbPath*> paths;
  for (CAcDbEntity* e : all)
    if (auto* p = dynamic_cast<CAcDbPath*>(e)) paths.push_back(p);
  ASSERT_EQ(1u, paths.size());
  CAcGePath2d& g = *paths[0]->GetGePath();
  // The wire hole 10 right of the base point, the cut point on the bottom edge, the seven pieces of
  // the outline round to it, closed, compensated to the right by the default value.
  CAcGePoint2d hole, cut, end;
  g.GetStartPoint(hole);
  g.GetAt(0)->GetEndPoint(cut);
  g.GetEndPoint(end);
  EXPECT_NEAR(0, hole.DistanceTo(CAcGePoint2d(30, -10)), 1e-9);
  EXPECT_NEAR(0, cut.y, 1e-9);
  EXPECT_LT(end.DistanceTo(cut), 0.05);
  ASSERT_EQ(8, g.GetCount());
  double length = 0;
  for (int i = 1; i < g.GetCount(); ++i) {
    double l = 0;
    g.GetAt(i)->GetLength(l);
    length += l;
  }
  EXPECT_NEAR(180 + 5 * 3.14159265358979323846, length, 1e-6);
  EXPECT_EQ(2, g.GetSide());
  EXPECT_EQ(100, g.GetOffset());
  EXPECT_TRUE(g.IsClosed());
}

TEST_F(HorvikTest, EntitiesEditedByDoubleClickAndSettingsSaved) {
  CAcDbDatabase db;
  std::vector<CAcDbEntity*> all;
  ASSERT_NO_FATAL_FAILURE(RunScriptAndLoad("entity_edit", db, all));
  const std::string log = Read("out.txt");
  // The Chinese templates: the program has no language file here.
  for (const char* seen : {"dialog 200 \"编辑切割路径\" opened", "dialog 190 \"直线\" opened", "dialog 195 \"圆\" opened",
                           "dialog 210 \"参数设置\" opened", "dialog 158 \"捕捉设置\" opened", "补偿值必须大于或等于5!"})
    EXPECT_NE(std::string::npos, log.find(seen)) << seen;
  int paths = 0, upright = 0, circles = 0;
  for (CAcDbEntity* e : all) {
    if (auto* path = dynamic_cast<CAcDbPath*>(e)) {
      ++paths;
      EXPECT_EQ(0, path->GetGePath()->GetSide());
      EXPECT_EQ(0.0, path->GetGePath()->GetOffset());
    } else if (auto* line = dynamic_cast<CAcDbLine*>(e)) {
      if (line->GetStart().DistanceTo(CAcGePoint2d(100, 0)) > 1e-9) continue;  // the plate's edges
      ++upright;
      EXPECT_NEAR(0.0, line->GetEnd().DistanceTo(CAcGePoint2d(100, 10)), 1e-9);
    } else if (auto* circle = dynamic_cast<CAcDbCircle*>(e)) {
      ++circles;
      EXPECT_DOUBLE_EQ(8.0, circle->GetGeCircle().GetRadius());
    }
  }
  EXPECT_EQ(1, paths);
  EXPECT_EQ(1, upright);
  EXPECT_EQ(1, circles);
  // The settings went to the registry section on OK, read back here.
  CWinApp app("Horvik");
  app.SetRegistryKey("Brennic");
  EXPECT_DOUBLE_EQ(150.0, std::atof(app.GetProfileString("NcSettings", "m_doWireOffset", "0")));
  EXPECT_DOUBLE_EQ(2.0, std::atof(app.GetProfileString("NcSettings", "m_doFilletRadius", "0")));
}

namespace {
// File > Exit (the class library's command) with a drawing changed by a line: the answer to the
// save question decides what happens, as at the close box.
struct ExitCase {
  const char* answer;
  bool saved;  // the drawing on disk took the line
  bool stays;  // the program went on with the next line
};
const ExitCase kExitCases[] = {{"no", false, false}, {"yes", true, false}, {"cancel", false, true}};
}  // namespace

TEST_F(HorvikTest, FileExitClosesTheProgramAskingFirstAboutUnsavedChanges) {
  const std::string src = KES_SOURCE_DIR;
  for (const ExitCase& c : kExitCases) {
    SCOPED_TRACE(c.answer);
    const fs::path drawing = dir_ / "exit.ncp", script = dir_ / "exit.scr";
    fs::remove(drawing);
    fs::copy_file(src + "/testdata/horvik/sample.ncp", drawing);
    std::ofstream(script) << "LINE\n0,0\n10,0\n<enter>\n%answer " << c.answer << "\n%command 57665\n"
                          << (c.stays ? "ZOOM\n<esc>\n" : "");
    EXPECT_EQ(0, Run(drawing.string() + " --script " + script.string())) << Read("err.txt");
    const std::string out = Read("out.txt");
    size_t asked = out.find("是否将更改保存到 exit.ncp?");
    EXPECT_NE(asked, std::string::npos) << out;
    EXPECT_EQ(c.stays, out.find("EditCmdFinish:ZOOM", asked == std::string::npos ? 0 : asked) != std::string::npos) << out;
    std::ifstream a(src + "/testdata/horvik/sample.ncp", std::ios::binary), b(drawing, std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(c.saved, sa.str() != sb.str());
  }
}

// Save As over a drawing that exists asks first: No keeps the old file byte for byte (the
// dialog comes again; with no path left for it the save is cancelled), Yes replaces it.
TEST_F(HorvikTest, SaveAsOverAnExistingDrawingAsksFirst) {
  const std::string src = KES_SOURCE_DIR;
  const std::string old = "a drawing that was there before";
  for (const char* answer : {"no", "yes"}) {
    SCOPED_TRACE(answer);
    const fs::path target = dir_ / "there.ncp", script = dir_ / "save_over.scr";
    std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
    std::ofstream(script) << "%file " << target.string() << "\n%answer " << answer << "\n%command 57604\n";
    EXPECT_EQ(0, Run(src + "/testdata/horvik/sample.ncp --script " + script.string())) << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("there.ncp 已存在。\n要替换它吗?"), std::string::npos) << out;
    std::ifstream in(target, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::string(answer) == "no", now == old);
  }
}

// Esc cancelling a command: the transcript shows the program's own mark once, as its log does.
TEST_F(HorvikTest, ACancelledCommandShowsItsCancelMarkOnce) {
  const fs::path script = dir_ / "cancel.scr";
  std::ofstream(script) << "LINE\n<esc>\n";
  EXPECT_EQ(0, Run("--script " + script.string())) << Read("err.txt");
  const std::string out = Read("out.txt");
  // The mark is in the program's language: Chinese unless its settings say otherwise.
  size_t marks = 0;
  for (const char* mark : {"*Cancel*", "*取消*"})
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) ++marks;
  EXPECT_EQ(marks, 1u) << out;
}

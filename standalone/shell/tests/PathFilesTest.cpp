// The program and its path files: settings.ini read at start-up and written at exit, documents
// holding paths, and the DXF export command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcView.h"
#include "standalone/path/AcDbPath.h"

namespace fs = std::filesystem;

namespace {

// The file is read in binary so that sizes, offsets and line ends can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A closed counter-clockwise square path of side a from (0, 0).
CAcDbPath* Square(double a) {
  auto* path = new CAcDbPath;
  // The fifth point repeats the first, so line i runs from point i to i + 1 and the fourth one,
  // from (0, a) to (0, 0), closes the square.
  const double xy[][2] = {{0, 0}, {a, 0}, {a, a}, {0, a}, {0, 0}};
  for (int i = 0; i < 4; ++i)
    path->GetGePath()->AddCurve(new CAcGeLine2d(CAcGePoint2d(xy[i][0], xy[i][1]), CAcGePoint2d(xy[i + 1][0], xy[i + 1][1])));
  path->GetGePath()->SetClosed(1);
  return path;
}

class PathFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = fs::path(::testing::TempDir()) / ("pathfiles_" + std::to_string(getpid()));
    fs::create_directories(root_ / "tools");
    // Drive C: of the program is mapped to this folder, so C:\Tools is root_/tools. Both variables
    // must be set before Start() creates the application.
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  void TearDown() override {
    Stop();
    fs::remove_all(root_);
  }
  CNcApp& Start() {
    app_ = std::make_unique<CNcApp>("C:\\Tools\\cad.exe");
    EXPECT_TRUE(app_->InitInstance());
    return *app_;
  }
  // The application exits while its main window still exists; then the window is destroyed, its
  // pointer cleared and the object freed. A second call does nothing, so TearDown can call it
  // after a test that has already stopped.
  void Stop() {
    if (!app_) return;
    app_->ExitInstance();
    if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    app_->m_pMainWnd = nullptr;
    app_.reset();
  }
  CNcDoc& Doc() { return *app_->document; }
  void Add(CAcDbEntity* e) {
    e->m_nId = Doc().database.NewId();
    Doc().database.Add(e);
  }
  fs::path root_;
  kes::ui::TestDriver driver_;
  // Declared last and so destroyed first, while the driver still exists.
  std::unique_ptr<CNcApp> app_;
};

}  // namespace

TEST_F(PathFiles, SettingsAreReadAtStartUpAndWrittenAtExit) {
  // Without a Settings folder nothing is written.
  Start();
  Stop();
  EXPECT_FALSE(fs::exists(root_ / "tools" / "Settings"));
  // With it, the first start writes the built-in template at once, and the exit what the run holds.
  fs::create_directories(root_ / "tools" / "Settings");
  CNcApp& app = Start();
  const fs::path ini = root_ / "tools" / "Settings" / "settings.ini";
  // The size is checked before the name is changed, so it shows the file as the start wrote it.
  ASSERT_EQ(fs::file_size(ini), 2116u);
  app.outputSettings.GetAt(0)->m_strName = "Shop template";
  Stop();
  // The name lies at byte 68 of the file. "Shop template" has 13 letters, and the fourteenth byte
  // compared is its closing zero.
  EXPECT_EQ(Bytes(ini).substr(68, 14), std::string("Shop template", 14));
  CNcApp& again = Start();
  EXPECT_STREQ(again.outputSettings.GetAt(0)->m_strName, "Shop template");
}

TEST_F(PathFiles, ADocumentWithPathsOpensWithRapidLinksBackAtOne) {
  Start();
  CAcDbPath* a = Square(10);
  // Both paths are saved with the flag at 0, so the 1 found after opening cannot be the value they
  // had when saved.
  a->m_bRapidLink = 0;
  Add(a);
  Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(5, 5)));
  CAcDbPath* b = Square(4);
  b->GetGePath()->SetSide(2);
  b->GetGePath()->SetOffset(3.5);
  b->m_bRapidLink = 0;
  Add(b);
  const std::string file = (root_ / "paths.ncp").string();
  ASSERT_TRUE(Doc().OnSaveDocument(file.c_str()));
  Stop();
  kes::ui::SetCommandLineArgs({file});
  Start();
  // The arguments are global, so they are cleared again; otherwise a later start in this process
  // would open the file too.
  kes::ui::SetCommandLineArgs({});
  ASSERT_EQ(Doc().database.GetCount(), 3);
  int paths = 0;
  const CAcDbEntityList& list = Doc().database.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CObject* ob = list.GetNext(pos);
    // The list also holds the plain line, which must be skipped before the cast to a path.
    if (!ob->IsKindOf(RUNTIME_CLASS(CAcDbPath))) continue;
    auto* p = static_cast<CAcDbPath*>(ob);
    EXPECT_EQ(p->m_bRapidLink, 1);
    EXPECT_TRUE(p->GetGePath()->IsClosed());
    EXPECT_EQ(p->GetGePath()->GetCount(), 4);
    ++paths;
    // Entities come back in the order they were added, so the second path is the one given side 2
    // and offset 3.5.
    if (paths == 2) {
      EXPECT_EQ(p->GetGePath()->GetSide(), 2);
      EXPECT_EQ(p->GetGePath()->GetOffset(), 3.5);
    }
  }
  EXPECT_EQ(paths, 2);
}

TEST_F(PathFiles, TheCheckedInSquarePathOpensAndExportsToDxf) {
  const std::string src = KES_SOURCE_DIR;
  kes::ui::SetCommandLineArgs({src + "/testdata/horvik/square_path.ncp"});
  Start();
  kes::ui::SetCommandLineArgs({});
  ASSERT_EQ(Doc().database.GetCount(), 1);
  // The same document built here files to the same bytes.
  {
    CNcDoc& doc = Doc();
    const std::string resaved = (root_ / "resaved.ncp").string();
    ASSERT_TRUE(doc.OnSaveDocument(resaved.c_str()));
    EXPECT_EQ(Bytes(resaved), Bytes(src + "/testdata/horvik/square_path.ncp"));
    doc.database.RemoveAll();
    // The square is built in the document that is already open, so the viewport, which is saved as
    // well, stays the same and only the path could make the bytes differ.
    Add(Square(10));
    const std::string built = (root_ / "built.ncp").string();
    ASSERT_TRUE(doc.OnSaveDocument(built.c_str()));
    EXPECT_EQ(Bytes(built), Bytes(resaved));
  }
  // The export command asks for the file and writes the path's four lines.
  const fs::path dxf = root_ / "square.dxf";
  // The file name must be queued first, since the command asks for it while it runs.
  driver_.Push("%file " + dxf.string());
  app_->view->OnCommandRange(34082);
  const std::string text = Bytes(dxf);
  size_t lines = 0;
  // Each match is a LINE entity followed by group code 8, its layer, so only lines on the path's
  // layer are counted.
  for (size_t at = text.find("LINE\r\n8\r\nBrennic_Path\r\n"); at != std::string::npos;
       at = text.find("LINE\r\n8\r\nBrennic_Path\r\n", at + 1))
    ++lines;
  EXPECT_EQ(lines, 4u);
  // These closing lines are 5 + 8 + 5 + 5 = 23 bytes long, with CR LF counted as two.
  EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  EXPECT_EQ(app_->view->lastCommandId, 34082);
}

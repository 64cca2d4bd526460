// DXF export: the file frame, the records of a drawing, the backup of the previous file, and a
// file that cannot be written. (The export command's file dialog and messages are tested with it.)
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/framework/NcCommandView.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbGear.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcDbParamEntities.h"
#include "standalone/model/AcDbPoint.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/path/NcDxfWriter.h"
#include "standalone/path/tests/PathTestUtil.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEmpty = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// The view of a command, as far as the writer reaches it: the drawing.
class CDrawingView : public CNcCommandView {
public:
  explicit CDrawingView(CAcDbDatabase* db) : db_(db) {}
  void EndCommand() override {}
  void InvalidateView() override {}
  void UpdateAll() override {}
  int SetCursorMode(int) override { return 0; }
  CAcDbDatabase* Database() override { return db_; }
  CNcViewport* Viewport() override { return nullptr; }
  void SetPrompt(const CString&) override {}
  void AppendToPrompt(const CString&) override {}
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return nullptr; }

private:
  CAcDbDatabase* db_;
};

class DxfExport : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("dxfexport_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Add(CAcDbEntity* e) {
    e->m_nId = db_.NewId();
    db_.Add(e);
  }
  // Writes the view's drawing into path.
  BOOL Export(const fs::path& path) { return CNcDxfWriter(&view_).WriteFile(path.c_str()); }
  std::vector<std::string> Kinds(const fs::path& path, const char* layer) {
    std::vector<std::string> lines, out;
    EXPECT_TRUE(SplitCrLf(ReadFileBytes(path), lines));
    for (size_t i = 0; i + 3 < lines.size(); i += 2)
      if (lines[i] == "  0" && lines[i + 2] == "8" && lines[i + 3] == layer) out.push_back(lines[i + 1]);
    return out;
  }
  fs::path dir_;
  kes::ui::TestDriver driver_;
  CAcDbDatabase db_;
  CDrawingView view_{&db_};
};

}  // namespace

TEST_F(DxfExport, EmptyDrawingIsTheBareFrame) {
  const fs::path f = dir_ / "empty.dxf";
  ASSERT_TRUE(Export(f));
  EXPECT_EQ(ReadFileBytes(f), kEmpty);
  // Entities that write nothing leave the frame bare.
  Add(new CAcDbPoint(CAcGePoint2d(1, 1)));
  auto* gear = new CAcDbGear;
  gear->GetGear().SetValidTeethNum(3);
  gear->GetGear().BuildExternal();
  Add(gear);
  Add(new CAcDbEllipse);
  ASSERT_TRUE(Export(f));
  EXPECT_EQ(ReadFileBytes(f), kEmpty);
}

TEST_F(DxfExport, DrawingEntitiesAndPathMembersOnTheirLayers) {
  Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(5, 5)));
  Add(MakePath(0, 0, {{10, 0}, {20, 0, true, 15, 0, 1}, {20, 8}}, false).release());
  Add(new CAcDbArc(CAcGePoint2d(0, 0), 3, 0, 1, 0));
  Add(new CAcDbCircle(CAcGePoint2d(1, 1), 2));
  auto* withEllipse = new CAcDbPath;
  auto* ellipse = new CAcGeParamEllipse;
  ASSERT_GE(withEllipse->GetGePath()->AddCurve(ellipse), 0);
  Add(withEllipse);
  const fs::path f = dir_ / "drawing.dxf";
  ASSERT_TRUE(Export(f));
  EXPECT_EQ(Kinds(f, "Brennic"), (std::vector<std::string>{"LINE", "ARC", "CIRCLE"}));
  EXPECT_EQ(Kinds(f, "Brennic_Path"), (std::vector<std::string>{"LINE", "ARC", "LINE"}));
  const std::string text = ReadFileBytes(f);
  EXPECT_EQ(text.substr(0, 29), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  EXPECT_EQ(text.substr(text.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST_F(DxfExport, ThePreviousFileBecomesTheBackup) {
  const fs::path f = dir_ / "Brennic.dxf", bak = dir_ / "Brennic.dxf.bak";
  WriteFileBytes(f, "older");
  ASSERT_TRUE(Export(f));
  EXPECT_EQ(ReadFileBytes(bak), "older");
  EXPECT_EQ(ReadFileBytes(f), kEmpty);
  // With a backup present, the previous file replaces it.
  Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(1, 0)));
  ASSERT_TRUE(Export(f));
  EXPECT_EQ(ReadFileBytes(bak), kEmpty);
  EXPECT_EQ(Kinds(f, "Brennic"), std::vector<std::string>{"LINE"});
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(DxfExport, AFileThatCannotBeWrittenFailsAndTheOldOneStays) {
  const fs::path f = dir_ / "kept.dxf";
  WriteFileBytes(f, "kept");
  // The temporary file's name is taken by a folder.
  fs::create_directories(f.string() + ".~" + std::to_string(getpid()));
  EXPECT_FALSE(Export(f));
  EXPECT_EQ(ReadFileBytes(f), "kept");
  EXPECT_FALSE(fs::exists(f.string() + ".bak"));
  // A folder that does not exist.
  EXPECT_FALSE(Export(dir_ / "none" / "x.dxf"));
  // A view without a drawing writes nothing.
  CDrawingView none(nullptr);
  EXPECT_FALSE(CNcDxfWriter(&none).WriteFile((dir_ / "nothing.dxf").c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "nothing.dxf"));
  // None of it is said: telling is the export command's.
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(DxfExport, NegativeZeroIsWrittenAsZero) {
  Add(new CAcDbLine(CAcGePoint2d(-0.0, 1), CAcGePoint2d(2, -0.0)));
  Add(new CAcDbCircle(CAcGePoint2d(-0.0, -1e-9), 2));
  const fs::path f = dir_ / "zero.dxf";
  ASSERT_TRUE(Export(f));
  const std::string text = ReadFileBytes(f);
  EXPECT_EQ(std::string::npos, text.find("-0.000000")) << text;
  EXPECT_NE(std::string::npos, text.find("\n10\r\n0.000000\r\n20\r\n1.000000\r\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\n11\r\n2.000000\r\n21\r\n0.000000\r\n")) << text;
}

// The drawing-file actions of the view with their file dialogs: DXF import (the read error, what
// was left out, one undo step but on cancel), 3B import and DXF export (the default name, the
// question before replacing a file, the failure in both languages, cancel).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/file_failures.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/path/Nc3BImporter.h"
#include "standalone/path/tests/ImportTestUtil.h"
#include "standalone/path/tests/PathTestUtil.h"
#include "standalone/shell/NcDrawingFiles.h"

namespace fs = std::filesystem;

namespace {

class DrawingFiles : public ::testing::Test {
protected:
  void SetUp() override {
    g_pNcLangStrings->FillEnglish();
    dir_ = fs::path(::testing::TempDir()) / ("drawingfiles_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    g_pNcLangStrings->FillEnglish();
    fs::remove_all(dir_);
  }
  static std::string Data(const std::string& rel) { return std::string(KES_SOURCE_DIR) + "/testdata/" + rel; }
  // Runs the DXF export with the file dialog answered by path.
  BOOL Export(const fs::path& path) {
    driver_.Push("%file " + path.string());
    return NcExportDxfFile(&view_);
  }

  fs::path dir_;
  kes::ui::TestDriver driver_;
  CImportView view_;
};

}  // namespace

TEST_F(DrawingFiles, DxfImportOfADrawingIsOneUndoStepAndCancelNone) {
  driver_.Push("%file <cancel>");
  NcImportDxfFile(nullptr, &view_);
  EXPECT_EQ(0, view_.undo.CanUndo());
  driver_.Push("%file " + Data("demo/plate.dxf"));
  NcImportDxfFile(nullptr, &view_);
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
  EXPECT_EQ(7, view_.db.GetCount());
  ASSERT_EQ(1, view_.undo.CanUndo());
  view_.undo.Undo();
  EXPECT_EQ(0, view_.db.GetCount());
  EXPECT_EQ(0, view_.undo.CanUndo());
}

TEST_F(DrawingFiles, MissingDxfFileIsReportedAndStillLeavesOneUndoStep) {
  driver_.Push("%file /nonexistent/none.dxf");
  NcImportDxfFile(nullptr, &view_);
  ASSERT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_NE(std::string::npos, driver_.MessageBoxTexts()[0].find("Reading dxf-file error!"));
  EXPECT_EQ(1, view_.undo.CanUndo());
  EXPECT_EQ(0, view_.db.GetCount());
}

TEST_F(DrawingFiles, ADxfFileThatCannotBeReadIsReportedAndFailsTheRun) {
  const int failures = kes::FileFailureCount();
  const fs::path notDxf = dir_ / "not_dxf.dxf";
  WriteFileBytes(notDxf, "\x89PNG\r\n\x1a\n not a drawing");
  driver_.Push("%file " + notDxf.string());
  NcImportDxfFile(nullptr, &view_);
  ASSERT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_NE(std::string::npos, driver_.MessageBoxTexts()[0].find("Reading dxf-file error!"));
  EXPECT_EQ(0, view_.db.GetCount());
  EXPECT_EQ(failures + 1, kes::FileFailureCount());
  // A layer name longer than a line the reading library takes is no reason to refuse the file.
  driver_.Push("%file " + Data("dxf/long_layer_name.dxf"));
  NcImportDxfFile(nullptr, &view_);
  EXPECT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_EQ(2, view_.db.GetCount());
  EXPECT_EQ(failures + 1, kes::FileFailureCount());
}

// A reference stretching its block: the line comes, the arc and the circle are named.
TEST_F(DrawingFiles, DxfImportNamesWhatItLeftOut) {
  const fs::path path = dir_ / "stretched.dxf";
  WriteFileBytes(path,
                 "0\nSECTION\n2\nBLOCKS\n"
                 "0\nBLOCK\n8\n0\n2\nS\n70\n0\n10\n0\n20\n0\n30\n0\n3\nS\n"
                 "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n"
                 "0\nARC\n8\n0\n10\n10\n20\n2\n30\n0\n40\n2\n50\n-90\n51\n90\n"
                 "0\nCIRCLE\n8\n0\n10\n5\n20\n2\n30\n0\n40\n0.5\n"
                 "0\nENDBLK\n8\n0\n0\nENDSEC\n"
                 "0\nSECTION\n2\nENTITIES\n"
                 "0\nINSERT\n8\n0\n2\nS\n10\n0\n20\n0\n30\n0\n41\n2\n42\n1\n50\n0\n"
                 "0\nENDSEC\n0\nEOF\n");
  driver_.Push("%file " + path.string());
  NcImportDxfFile(nullptr, &view_);
  ASSERT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_EQ("2 entities not imported: 1 ARC (scaled unevenly), 1 CIRCLE (scaled unevenly)", driver_.MessageBoxTexts()[0]);
  ASSERT_EQ(1u, view_.All<CAcDbLine>().size());
  EXPECT_EQ(1, view_.db.GetCount());
  EXPECT_EQ(1, view_.undo.CanUndo());
}

// A drawing of nothing the import takes names what it holds and says that nothing came, on the
// command line as the 3B import does, and fails a command-line run; a drawing that brings
// something says neither.
TEST_F(DrawingFiles, DxfImportOfNothingSaysSo) {
  const fs::path splines = dir_ / "splines.dxf", empty = dir_ / "empty.dxf";
  const std::string spline = "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n74\n0\n";
  WriteFileBytes(splines, "0\nSECTION\n2\nENTITIES\n" + spline + spline + "0\nHATCH\n8\n0\n0\nENDSEC\n0\nEOF\n");
  WriteFileBytes(empty, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
  const int failures = kes::FileFailureCount();
  driver_.Push("%file " + splines.string());
  NcImportDxfFile(nullptr, &view_);
  ASSERT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_EQ("3 entities not imported: 2 SPLINE, 1 HATCH", driver_.MessageBoxTexts()[0]);
  ASSERT_FALSE(view_.prompts.empty());
  EXPECT_EQ("Nothing was imported from " + splines.string() + ".", view_.prompts.back());
  driver_.Push("%file " + empty.string());
  NcImportDxfFile(nullptr, &view_);
  EXPECT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_EQ("Nothing was imported from " + empty.string() + ".", view_.prompts.back());
  EXPECT_EQ(failures + 2, kes::FileFailureCount());
  EXPECT_EQ(1, view_.undo.CanUndo());
  const size_t lines = view_.prompts.size();
  driver_.Push("%file " + Data("demo/plate.dxf"));
  NcImportDxfFile(nullptr, &view_);
  EXPECT_EQ(lines, view_.prompts.size());
  EXPECT_EQ(failures + 2, kes::FileFailureCount());
}

// A file that is not a 3B program draws nothing: it is said, in both languages, and fails a
// command-line run; nothing enters the drawing.
TEST_F(DrawingFiles, ThreeBImportOfAFileThatIsNoProgramSaysSo) {
  const fs::path text = dir_ / "notes.txt", empty = dir_ / "empty.3b";
  WriteFileBytes(text, "shopping list\nmilk\nbread\n");
  WriteFileBytes(empty, "");
  const int failures = kes::FileFailureCount();
  struct Case {
    fs::path file;
    bool chinese;
    std::string said;
  } cases[] = {{text, false, "Nothing was imported from " + text.string() + "."},
               {empty, false, "Nothing was imported from " + empty.string() + "."},
               {text, true, "未从" + text.string() + "导入任何图元."}};
  for (const Case& c : cases) {
    if (c.chinese) g_pNcLangStrings->FillChinese();
    {
      CNc3BImporter importer(nullptr, &view_);
      driver_.Push("%file " + c.file.string());
      NcImport3BFile(importer);
    }
    ASSERT_FALSE(view_.prompts.empty());
    EXPECT_EQ(c.said, view_.prompts.back());
  }
  EXPECT_EQ(failures + 3, kes::FileFailureCount());
  EXPECT_EQ(0, view_.db.GetCount());
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(DrawingFiles, ThreeBImportReadsTheChosenFileAsOneUndoStep) {
  const fs::path path = dir_ / "square.3b";
  WriteFileBytes(path, "N1: B1000B0B1000GXL1\nN2: B0B1000B1000GYL2\n");
  {
    CNc3BImporter importer(nullptr, &view_);
    driver_.Push("%file <cancel>");
    NcImport3BFile(importer);
  }
  EXPECT_EQ(0, view_.undo.CanUndo());
  {
    CNc3BImporter importer(nullptr, &view_);
    driver_.Push("%file " + path.string());
    NcImport3BFile(importer);
  }
  auto lines = view_.All<CAcDbLine>();
  ASSERT_EQ(2u, lines.size());
  EXPECT_NEAR(0, EndOf(lines[1]).DistanceTo(CAcGePoint2d(1, 1)), 1e-9);
  EXPECT_EQ(1, view_.undo.CanUndo());
  EXPECT_TRUE(view_.prompts.empty());
  // A file that is not there is told.
  {
    CNc3BImporter importer(nullptr, &view_);
    driver_.Push("%file /nonexistent/a.3b");
    NcImport3BFile(importer);
  }
  ASSERT_EQ(1u, driver_.MessageBoxTexts().size());
  EXPECT_EQ("Can't open the 3B file:/nonexistent/a.3b!", driver_.MessageBoxTexts()[0]);
  EXPECT_EQ(2, view_.db.GetCount());
}

TEST_F(DrawingFiles, DxfExportWritesTheChosenFile) {
  view_.db.Add(new CAcDbLine(CAcGePoint2d(0, 0), CAcGePoint2d(5, 5)));
  const fs::path f = dir_ / "drawing.dxf";
  ASSERT_TRUE(Export(f));
  const std::string text = ReadFileBytes(f);
  EXPECT_EQ(text.substr(0, 29), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  EXPECT_NE(std::string::npos, text.find("\r\nLINE\r\n")) << text;
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
}

TEST_F(DrawingFiles, ADxfFileThatCannotBeWrittenIsReportedAndTheOldOneStays) {
  const fs::path f = dir_ / "kept.dxf";
  WriteFileBytes(f, "kept");
  // The temporary file's name is taken by a folder.
  fs::create_directories(f.string() + ".~" + std::to_string(getpid()));
  // The file dialog asks before replacing the existing file; then the failure is told.
  driver_.Push("%file " + f.string());
  driver_.Push("%answer yes");
  EXPECT_FALSE(NcExportDxfFile(&view_));
  ASSERT_EQ(driver_.MessageBoxTexts().size(), 2u);
  EXPECT_NE(driver_.MessageBoxTexts().front().find("already exists"), std::string::npos);
  EXPECT_NE(driver_.MessageBoxTexts().back().find("Create file failed!"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(f), "kept");
  EXPECT_FALSE(fs::exists(f.string() + ".bak"));
  // A folder that does not exist.
  EXPECT_FALSE(Export(dir_ / "none" / "x.dxf"));
  EXPECT_EQ(driver_.MessageBoxTexts().size(), 3u);
  // Cancel: nothing written, nothing said.
  driver_.Push("%file <cancel>");
  EXPECT_FALSE(NcExportDxfFile(&view_));
  EXPECT_EQ(driver_.MessageBoxTexts().size(), 3u);
  // In Chinese.
  g_pNcLangStrings->FillChinese();
  EXPECT_FALSE(Export(dir_ / "none" / "x.dxf"));
  EXPECT_NE(driver_.MessageBoxTexts().back().find("创建文件失败!"), std::string::npos);
}

TEST_F(DrawingFiles, EachDialogAsksForItsKindOfFile) {
  driver_.Push("%file <cancel>");
  NcImportDxfFile(nullptr, &view_);
  {
    CNc3BImporter importer(nullptr, &view_);
    driver_.Push("%file <cancel>");
    NcImport3BFile(importer);
  }
  driver_.Push("%file <cancel>");
  NcExportDxfFile(&view_);
  const struct {
    bool open;
    const char *ext, *name, *filter;
  } want[] = {{true, "Dxf", "", "AutoCAD Dxf Files (*.Dxf)|*.Dxf|All Files (*.*)|*.*||"},
              {true, "3B", "", "All Files (*.*)|*.*||"},
              {false, "DXF", "Brennic", "Dxf Files (*.dxf)|*.dxf|All Files (*.*)|*.*||"}};
  const auto& got = driver_.FileDialogRequests();
  ASSERT_EQ(std::size(want), got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(want[i].open, got[i].open) << i;
    EXPECT_EQ(want[i].ext, got[i].defaultExt) << i;
    EXPECT_EQ(want[i].name, got[i].fileName) << i;
    EXPECT_EQ(want[i].filter, got[i].filter) << i;
  }
  EXPECT_TRUE(driver_.MessageBoxTexts().empty());
  EXPECT_EQ(0, view_.undo.CanUndo());
}

// The host's drawing as a document: the question a changed drawing asks before it goes, the File
// menu's commands (open, save, save as, exit) and the Edit and View menus' erase, zoom window and
// pan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cad/ed/HostDocument.h"
#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/win/testing/OwnFolder.h"

namespace fs = std::filesystem;

namespace {
class HostDocumentTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    dir = kes_testing::OwnFolder("ed_document");
    kes::ed::SetDrawingName("Drawing1.dwg");
    kes::ed::SetDrawingFile("");
    kes::ed::ClearQuitRequest();
    kes::ed::MarkDrawingSaved();
  }
  void TearDown() override {
    kes::ed::ClearQuitRequest();
    kes::ed::SetDrawingFile("");
    EdFixture::TearDown();
  }
  std::string In(const std::string& name) const { return (dir / name).string(); }
  // Whether a message box showed this text.
  bool Asked(const std::string& text) const {
    for (const std::string& m : driver->MessageBoxTexts())
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
  fs::path dir;
};

TEST_F(HostDocumentTest, AChangedDrawingAsksCancelKeepsNoLetsGoYesSaves) {
  EXPECT_TRUE(kes::ed::AskToSaveChanges()) << "unchanged: no question";
  EXPECT_FALSE(Asked("Save changes"));
  AddLine(0, 0, 10, 0);
  ASSERT_TRUE(kes::ed::DrawingChanged());
  Script({"%answer cancel"});
  EXPECT_FALSE(kes::ed::AskToSaveChanges());
  EXPECT_TRUE(Asked("Save changes to Drawing1.dwg?"));
  EXPECT_TRUE(kes::ed::DrawingChanged());
  Script({"%answer no"});
  EXPECT_TRUE(kes::ed::AskToSaveChanges());
  EXPECT_TRUE(kes::ed::DrawingChanged()) << "No saves nothing";
  // Yes on a drawing without a file of its own: the file dialog names one.
  const std::string first = In("first.kdw");
  Script({"%answer yes", ("%file " + first).c_str()});
  EXPECT_TRUE(kes::ed::AskToSaveChanges());
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(kes::ed::DrawingFile(), first);
  EXPECT_FALSE(kes::ed::DrawingChanged());
  // The next Yes writes that file without asking for one.
  AddLine(0, 5, 10, 5);
  Script({"%answer yes"});
  EXPECT_TRUE(kes::ed::AskToSaveChanges());
  AcDbDatabase back;
  ASSERT_EQ(back.readDwgFile(first.c_str()), Acad::eOk);
  kes::ed::SetDrawingFile("");
  // A file dialog cancelled at Yes keeps the drawing: the question answers as Cancel.
  AddLine(0, 9, 10, 9);
  Script({"%answer yes", "%file <cancel>"});
  EXPECT_FALSE(kes::ed::AskToSaveChanges());
  EXPECT_TRUE(kes::ed::DrawingChanged());
}

TEST_F(HostDocumentTest, OpenSaveAndSaveAsByTheFileMenusCommands) {
  AddLine(0, 0, 10, 0);
  AddCircle(5, 5, 2);
  const std::string own = In("two.kdw"), dxf = In("two.dxf");
  // SAVEAS in the own format, then as DXF: the DXF leaves the drawing without a file Save
  // writes unasked.
  Script({"SAVEAS", ("%file " + own).c_str(), "SAVEAS", ("%file " + dxf).c_str()});
  EXPECT_EQ(kes::ed::RunCommandLine(), 2);
  EXPECT_TRUE(fs::exists(own));
  EXPECT_TRUE(fs::exists(dxf));
  EXPECT_EQ(kes::ed::DrawingName(), dxf);
  EXPECT_EQ(kes::ed::DrawingFile(), "");
  // The drawing emptied (a change), then OPEN: asked first (No), the own file comes back.
  AddLine(1, 1, 2, 2);
  Script({"ERASE", "1.5,1.5", "<enter>", "OPEN", "%answer no", ("%file " + own).c_str()});
  kes::ed::RunCommandLine();
  EXPECT_TRUE(Asked("Save changes to two.dxf?"));
  EXPECT_EQ(ModelSpaceCount(), 2u);
  EXPECT_EQ(kes::ed::DrawingName(), own);
  EXPECT_EQ(kes::ed::DrawingFile(), own);
  EXPECT_FALSE(kes::ed::DrawingChanged());
  // QSAVE writes the own file without a dialog; the DXF opens as well.
  AddLine(3, 3, 4, 4);
  Script({"QSAVE", "OPEN", ("%file " + dxf).c_str()});
  kes::ed::RunCommandLine();
  AcDbDatabase back;
  ASSERT_EQ(back.readDwgFile(own.c_str()), Acad::eOk);
  EXPECT_EQ(ModelSpaceCount(), 2u);
  EXPECT_EQ(kes::ed::DrawingFile(), "");
  // A file that is no drawing: a message, the drawing stays.
  const std::string bad = In("bad.kdw");
  { std::ofstream(bad) << "not a drawing"; }
  Script({"OPEN", ("%file " + bad).c_str(), "%answer ok"});
  kes::ed::RunCommandLine();
  EXPECT_TRUE(Asked("cannot open the drawing " + bad));
  EXPECT_EQ(ModelSpaceCount(), 2u);
}

// QSAVE and SAVEAS onto a drawing whose file is read-only: a message box naming it read-only, the
// file kept byte for byte and still read-only, the drawing still changed.
TEST_F(HostDocumentTest, AReadOnlyDrawingIsNotReplacedBySave) {
  const std::string own = In("locked.kdw");
  { std::ofstream(own) << "the locked drawing"; }
  fs::permissions(own, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const bool saveAs : {false, true}) {
    SCOPED_TRACE(saveAs ? "SAVEAS" : "QSAVE");
    kes::ed::SetDrawingFile(saveAs ? "" : own);
    AddLine(0, 0, 10, 0);
    if (saveAs) Script({"SAVEAS", ("%file " + own).c_str(), "%answer yes", "%answer ok"});
    else Script({"QSAVE", "%answer ok"});
    kes::ed::RunCommandLine();
    EXPECT_TRUE(Asked("cannot save the drawing as " + own + ": the file is read-only"));
    std::ifstream in(own);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the locked drawing");
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(kes::ed::DrawingChanged());
  }
  fs::permissions(own, fs::perms::owner_write, fs::perm_options::add);
}

// The main window names the drawing, and its document holds the drawing's path, from which the
// file dialogs take the folder they start in.
TEST_F(HostDocumentTest, TheTitleNamesTheDrawingAndItsFolderIsTheDocumentsFolder) {
  AddLine(0, 0, 10, 0);
  auto documentPath = [] {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
    CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
    return doc ? std::string(doc->GetPathName().GetString()) : std::string("(none)");
  };
  auto title = [] {
    CString t;
    acedGetAcadFrame()->GetWindowText(t);
    return std::string(t.GetString());
  };
  EXPECT_EQ(title(), "Drawing1.dwg - cadhost");
  EXPECT_EQ(fs::path(documentPath()).parent_path(), fs::path()) << "a new drawing has no folder";
  const std::string own = In("plate.kdw");
  Script({"SAVEAS", ("%file " + own).c_str()});
  kes::ed::RunCommandLine();
  EXPECT_EQ(title(), "plate.kdw - cadhost");
  EXPECT_EQ(fs::path(documentPath()), fs::absolute(own));
  EXPECT_EQ(fs::path(documentPath()).parent_path(), fs::absolute(dir));
}

TEST_F(HostDocumentTest, ExitAsksAndEndsTheCommandLine) {
  AddLine(0, 0, 10, 0);
  // Cancel: the command line goes on.
  Script({"QUIT", "%answer cancel", "EXIT", "%answer no", "ZOOM", "E"});
  EXPECT_EQ(kes::ed::RunCommandLine(), 2);
  EXPECT_TRUE(kes::ed::QuitRequested());
  EXPECT_EQ(kes::ed::HostCommandLog().size(), 0u) << "nothing after EXIT ran";
}

TEST_F(HostDocumentTest, ZoomWindowAndPanMoveTheView) {
  Script({"ZOOM", "W", "10,10", "30,20", "PAN", "0,0", "5,-5"});
  kes::ed::RunCommandLine();
  kes::ed::ViewState v = kes::ed::GetView();
  // The window's wider side fills the square view; PAN moves the drawing by (5, -5).
  EXPECT_DOUBLE_EQ(v.viewHeight, 20);
  EXPECT_DOUBLE_EQ(v.centerX, 15);
  EXPECT_DOUBLE_EQ(v.centerY, 20);
}
}  // namespace

// U, UNDO and REDO at the host's command line: each command that changed the drawing is one step
// taken back and brought back whole (entities added, erased and changed, a layer made current),
// as the saved drawing shows byte for byte; a command cancelled leaves no step.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/cad/ed/tests/EdFixture.h"
#include "platform/win/testing/OwnFolder.h"

namespace {
AcDbDatabase* Drawing() { return acdbHostApplicationServices()->workingDatabase(); }

// Appends a line to model space on the current layer.
void AppendLine(const ads_point a, const ads_point b) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, Drawing()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  auto* line = new AcDbLine(AcGePoint3d(a[0], a[1], 0), AcGePoint3d(b[0], b[1], 0));
  line->setLayer(Drawing()->clayer());
  if (ms->appendAcDbEntity(line) == Acad::eOk) line->close();
  else delete line;
  ms->close();
}

// LINE2: a line between two points asked for; Esc at either adds nothing.
void CmdLine2() {
  ads_point a, b;
  if (acedGetPoint(nullptr, "\nFrom point: ", a) != RTNORM || acedGetPoint(a, "\nTo point: ", b) != RTNORM) return;
  AppendLine(a, b);
}

// DRAFT: a line from (0,0) to (10,0), drawn after a preview that is erased again.
void CmdDraft() {
  const ads_point a = {0, 0, 0}, b = {10, 0, 0};
  AppendLine(a, a);
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, Drawing()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbEntity* preview = nullptr;
  if (acdbOpenObject(preview, ms->kesEntities().back(), AcDb::kForWrite) == Acad::eOk) {
    preview->erase();
    preview->close();
  }
  ms->close();
  AppendLine(a, b);
}

// SHIFT: every line of model space moves 10 to the right.
void CmdShift() {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, Drawing()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) continue;
    line->setStartPoint(line->startPoint() + AcGeVector3d(10, 0, 0));
    line->setEndPoint(line->endPoint() + AcGeVector3d(10, 0, 0));
    line->close();
  }
  ms->close();
}

// WALLS: makes the layer "Walls" current (made first when missing) and draws a line on it.
void CmdWalls() {
  AcDbLayerTable* table = nullptr;
  if (Drawing()->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return;
  AcDbObjectId id;
  if (table->getAt("Walls", id) != Acad::eOk) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName("Walls");
    rec->setColor(AcCmColor(1));
    table->add(id, rec);
    rec->close();
  }
  table->close();
  Drawing()->setClayer(id);
  const ads_point a = {0, 50, 0}, b = {50, 50, 0};
  AppendLine(a, b);
}

// TWOLINES: runs LINE2 twice through the command line; one command for undo.
void CmdTwoLines() {
  const ads_point a = {0, 20, 0}, b = {20, 20, 0}, c = {0, 30, 0}, d = {30, 30, 0};
  acedCommand(RTSTR, "LINE2", RTPOINT, a, RTPOINT, b, 0);
  acedCommand(RTSTR, "LINE2", RTPOINT, c, RTPOINT, d, 0);
}

class UndoTest : public EdFixture {
 protected:
  void SetUp() override {
    EdFixture::SetUp();
    acedRegCmds->removeGroup("UNDOTEST");
    ASSERT_EQ(acedRegCmds->addCommand("UNDOTEST", "_Line2", "LINE2", ACRX_CMD_SESSION, CmdLine2), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand("UNDOTEST", "_Shift", "SHIFT", ACRX_CMD_SESSION, CmdShift), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand("UNDOTEST", "_Draft", "DRAFT", ACRX_CMD_SESSION, CmdDraft), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand("UNDOTEST", "_Walls", "WALLS", ACRX_CMD_SESSION, CmdWalls), Acad::eOk);
    ASSERT_EQ(acedRegCmds->addCommand("UNDOTEST", "_TwoLines", "TWOLINES", ACRX_CMD_SESSION, CmdTwoLines), Acad::eOk);
    file = (kes_testing::OwnFolder("kes_undo") / "drawing.kdw").string();
  }
  void TearDown() override {
    acedRegCmds->removeGroup("UNDOTEST");
    EdFixture::TearDown();
  }
  // Runs script lines at the command prompt; what they printed.
  std::string Run(const std::string& lines) {
    const size_t from = driver->Output().size();
    driver->LoadText(lines);
    kes::ed::RunCommandLine();
    return driver->Output().substr(from);
  }
  // The drawing as its file holds it.
  std::string Saved() {
    std::string why;
    EXPECT_EQ(db->saveAs(file.c_str(), &why), Acad::eOk) << why;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string file;
};

// Each row: commands run first (the drawing is then "before"), the commands under test (then
// "after"), what is typed then, and which of the three drawings (the empty one at the start too)
// it must leave, with what the command line says.
TEST_F(UndoTest, EachCommandIsOneStepTakenBackAndBroughtBack) {
  struct Case {
    const char* name;
    const char* setup;
    const char* commands;
    const char* then;
    const char* expect;  // "start", "before" or "after"
    const char* says;
  };
  const Case cases[] = {
      {"an added line taken back", "", "LINE2\n0,0\n10,0\n", "U\n", "before", "Undone: LINE2"},
      {"and brought back", "", "LINE2\n0,0\n10,0\n", "U\nREDO\n", "after", "Redone: LINE2"},
      {"the names in any case", "", "LINE2\n0,0\n10,0\n", "u\nredo\nu\n", "before", "Undone: LINE2"},
      {"a line drawn after a preview", "", "DRAFT\n", "U\n", "before", "Undone: DRAFT"},
      {"and brought back", "", "DRAFT\n", "U\nREDO\n", "after", "Redone: DRAFT"},
      {"and drawn again", "", "DRAFT\n", "U\nDRAFT\n", "after", "Undone: DRAFT"},
      {"a changed line", "LINE2\n0,0\n10,0\n", "SHIFT\n", "U\n", "before", "Undone: SHIFT"},
      {"a changed line again", "LINE2\n0,0\n10,0\n", "SHIFT\n", "U\nREDO\n", "after", "Redone: SHIFT"},
      {"an erased line", "LINE2\n0,0\n10,0\n", "ERASE\n5,0\n\n", "U\n", "before", "Undone: ERASE"},
      {"an erased line erased again", "LINE2\n0,0\n10,0\n", "ERASE\n5,0\n\n", "U\nREDO\n", "after", "Redone: ERASE"},
      {"a layer made and current", "LINE2\n0,0\n10,0\n", "WALLS\n", "U\n", "before", "Undone: WALLS"},
      {"the layer again", "LINE2\n0,0\n10,0\n", "WALLS\n", "U\nREDO\n", "after", "Redone: WALLS"},
      {"a command running others is one", "", "TWOLINES\n", "U\n", "before", "Undone: TWOLINES"},
      {"UNDO 2 takes back two", "", "LINE2\n0,0\n10,0\nSHIFT\n", "UNDO\n2\n", "before", "Undone: LINE2"},
      {"UNDO with Enter takes back one", "LINE2\n0,0\n10,0\n", "SHIFT\n", "UNDO\n\n", "before", "Undone: SHIFT"},
      {"UNDO past the start", "", "LINE2\n0,0\n10,0\nSHIFT\n", "UNDO\n5\n", "start", "Everything has been undone."},
      {"UNDO asks again for no count", "", "SHIFT\nLINE2\n0,0\n10,0\n", "UNDO\n0\nx\n1\n", "before",
       "Requires an integer value."},
      {"a cancelled command leaves no step", "LINE2\n0,0\n10,0\n", "LINE2\n0,0\n<esc>\n", "U\n", "start",
       "Undone: LINE2"},
      {"a view command leaves no step", "LINE2\n0,0\n10,0\n", "ZOOM\nE\n", "U\n", "start", "Undone: LINE2"},
      {"nothing to undo at the start", "", "", "U\n", "start", "Nothing to undo."},
      {"nor after everything", "", "LINE2\n0,0\n10,0\n", "U\nU\n", "start", "Nothing to undo."},
      {"nothing to redo", "", "LINE2\n0,0\n10,0\n", "REDO\n", "after", "Nothing to redo."},
      {"a new change ends redo; its handle is the undone one's", "", "LINE2\n0,0\n10,0\n",
       "U\nLINE2\n0,0\n10,0\nREDO\n", "after", "Nothing to redo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    Open();
    const std::string start = Saved();
    const std::string log = Run(c.setup);
    const std::string before = Saved();
    const std::string did = Run(c.commands);
    const std::string after = Saved();
    const std::string said = Run(c.then);
    EXPECT_FALSE(driver->Failed()) << log << did << said;
    const std::string& want = std::string(c.expect) == "start" ? start : std::string(c.expect) == "before" ? before : after;
    EXPECT_TRUE(Saved() == want) << log << did << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// What was drawn outside any command (here by a program) stays when the commands' steps are
// taken back, and no later line takes its handle.
TEST_F(UndoTest, TakingBackLeavesWhatNoCommandDid) {
  Run("LINE2\n0,0\n10,0\n");
  const AcDbObjectId kept = AddLine(0, 90, 10, 90);
  Run("U\n");
  EXPECT_EQ(ModelSpaceCount(), 1u);
  EXPECT_FALSE(kept.isErased());
  Run("LINE2\n0,5\n10,5\n");
  EXPECT_EQ(ModelSpaceCount(), 2u);
  AcDbObjectId found;
  ASSERT_EQ(db->getAcDbObjectId(found, false, kept.handle()), Acad::eOk);
  EXPECT_EQ(found, kept);
  EXPECT_LT(kept.handle(), db->handseed());
}
}  // namespace

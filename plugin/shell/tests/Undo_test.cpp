// The host's U, UNDO and REDO over the module's commands, inside this process with the gate of the
// newer commands opened: a path made and taken back leaves the drawing as its file held it before,
// byte for byte, and REDO brings it back as its file holds it; an edit of a path's nodes taken back gives the path its
// nodes and passes as they were, each once, because the path reads its undo data into emptied
// lists.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/cad/ed/HostSession.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/shell/tests/ShellTestEnv.h"

namespace shell_test {
namespace {

int TrackPoints(const CTrack4AxisPtrList& tracks) {
  int n = 0;
  for (POSITION pos = tracks.GetHeadPosition(); pos != nullptr;) n += tracks.GetNext(pos)->m_listTrackPoint.GetCount();
  return n;
}

// The paths of model space with the number of their nodes and passes, one line each.
std::string PathCounts(AcDbDatabase* db) {
  std::ostringstream out;
  ForEachOfClass<CAcDbPath>(db, [&](const CAcDbPath& p) {
    out << "path: " << p.m_listTrack.GetCount() << " passes, " << p.m_listPause.GetCount() << " pauses, "
        << p.m_listClearAngle.GetCount() << " clearings, " << p.m_arSynPoint.GetSize() << " sync points, end tapers "
        << p.m_doSynAngleStart << " and " << p.m_doSynAngleEnd << "\n";
  });
  ForEachOfClass<CAcDbPath4AxisEx>(db, [&](const CAcDbPath4AxisEx& p) {
    out << "taper path: " << p.m_listNode.GetCount() << " nodes, " << p.m_listTrack.GetCount() << " passes of "
        << TrackPoints(p.m_listTrack) << " points\n";
  });
  ForEachOfClass<CAcDbPath4AxisNew>(db, [&](const CAcDbPath4AxisNew& p) {
    out << "newer taper path: " << p.m_listNode.GetCount() << " nodes, " << p.m_listOffsetNode.GetCount()
        << " edge nodes, " << p.m_listSyncLine.GetCount() << " sync lines, " << p.m_listTrack.GetCount()
        << " passes of " << TrackPoints(p.m_listTrack) << " points\n";
  });
  return out.str();
}

std::string Data(const std::string& rel) { return std::string(KES_SOURCE_DIR) + "/testdata/" + rel; }

class UndoScriptTest : public ShellFolderTest {
 protected:
  UndoScriptTest() : ShellFolderTest("kes_undo_") {}
  // Runs script lines at the command prompt; what the commands printed.
  std::string Run(const std::string& lines) {
    ClearCapture();
    driver->LoadText(lines);
    kes::ed::RunCommandLine();
    return m_printed;
  }
  // The drawing as its file holds it, once read back. A path read from its filer (from a file, or
  // as undo or redo brings it back) gives the contour curves it owns its own layer, where the path
  // a command made keeps the drawing curves' layer on its copies: read back once, the two agree.
  std::string Saved() {
    const std::string file = (dir / "drawing.kdw").string(), again = (dir / "again.kdw").string();
    std::string why;
    EXPECT_EQ(db->saveAs(file.c_str(), &why), Acad::eOk) << why;
    AcDbDatabase reread;
    EXPECT_EQ(reread.readDwgFile(file.c_str()), Acad::eOk);
    EXPECT_EQ(reread.saveAs(again.c_str(), &why), Acad::eOk) << why;
    std::ifstream in(again, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// A one-pass path round the rectangle (0,0)-(40,20) of rectangle.dxf, left compensation 0.1,
// entered at (0,10) and cut downwards: its pass runs 0.1 inside the rectangle.
#define WCP_RECT "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n-5,10\n0,10\n0,5\n%answer yes\n"
#define WNP_RECT "WNP\n%expect-dialog 202\n%check 201\n%set 216 0.1\n%set 209 0\n%click 1\n-5,10\n0,10\n0,5\n%answer yes\n"
// That path picked on its lead-in, its end tapers 1.5 and -2, a double sync point on the bottom
// edge with front and back tapers 3 and 4.
#define WASP_RECT "WASP\n-2.5,10\n1.5\n-2\n20,0\n2\n3\n4\n\n"
// The variable taper path of the rounded rectangle, its bottom edge at 6 degrees.
#define TEST4_ROUNDED                                                                                   \
  "Test4\n%expect-dialog 498\n%set 208 1\n%set 216 0.1\n%check 207\n%set 209 0\n%set 219 20\n"         \
  "%set 223 1.5\n%check 220\n%click 1\n-5,15\n0,15\n20,0\n%expect-dialog 335\n%set 539 6\n%click 1\n\n"

// Each row: the drawing, the commands run first (the drawing is then "before"), the commands
// under test (then "after"), what is typed then, and which drawing it must leave.
struct UndoCase {
  const char* name;
  const char* drawing;
  const char* setup;  // script lines, or "SCRIPT " and a script file
  const char* commands;
  const char* then;
  bool toBefore;  // else the drawing after the commands
  const char* says;
};

class UndoRowsTest : public UndoScriptTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoRowsTest, LeaveTheDrawingAsItsFileHeldIt) {
  const UndoCase& c = GetParam();
  Load();
  g_pGlobalParam->m_bNewVersion = true;
  std::string why;
  ASSERT_EQ(db->dxfIn(Data(c.drawing).c_str(), &why), Acad::eOk) << why;
  kes::ed::ZoomExtents();
  const std::string setup = c.setup;
  if (setup.rfind("SCRIPT ", 0) == 0) {
    ASSERT_TRUE(driver->LoadFile(Data(setup.substr(7))));
    kes::ed::RunCommandLine();
  } else {
    Run(setup);
  }
  const std::string before = Saved(), countsBefore = PathCounts(db.get());
  const std::string did = Run(c.commands);
  const std::string after = Saved(), countsAfter = PathCounts(db.get());
  ASSERT_NE(before, after) << "the commands changed nothing\n" << driver->Output();
  const std::string said = Run(c.then);
  EXPECT_FALSE(driver->Failed()) << driver->Output() << driver->LogText();
  EXPECT_EQ(PathCounts(db.get()), c.toBefore ? countsBefore : countsAfter) << said;
  EXPECT_TRUE(Saved() == (c.toBefore ? before : after)) << said;
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
}

const UndoCase kCases[] = {
    {"WcpTakenBack", "undo/rectangle.dxf", "", WCP_RECT, "U\n", true, "Undone: WCP"},
    {"WcpBroughtBack", "undo/rectangle.dxf", "", WCP_RECT, "U\nREDO\n", false, "Redone: WCP"},
    {"TwoPathsUndo2", "undo/rectangle.dxf", "", WCP_RECT WNP_RECT, "UNDO\n2\n", true, "Undone: WCP"},
    {"PauseOnAPassTakenBack", "undo/rectangle.dxf", WNP_RECT, "PausePoint\n20,0.1\n\n", "U\n", true,
     "Undone: PAUSEPOINT"},
    {"PauseBroughtBack", "undo/rectangle.dxf", WNP_RECT, "PausePoint\n20,0.1\n\n", "U\nREDO\n", false,
     "Redone: PAUSEPOINT"},
    {"TaperLeadTracksTakenBack", "wcp4axis/squares.dxf", "SCRIPT " "wcp4axis/squares.scr",
     "Selvar_SetLeadLine\n%expect-dialog 616\n%click 1\n1,1\n\n", "U\n", true, "Undone: SELVAR_SETLEADLINE"},
    {"TaperLeadTracksBroughtBack", "wcp4axis/squares.dxf", "SCRIPT " "wcp4axis/squares.scr",
     "Selvar_SetLeadLine\n%expect-dialog 616\n%click 1\n1,1\n\n", "U\nREDO\n", false,
     "Redone: SELVAR_SETLEADLINE"},
    // The bottom edge's 1.52 degrees (beside arcs of 1.5) are kept, and U takes them back.
    {"EdgeTaperAngleTakenBack", "wcp4axis/rounded.dxf", TEST4_ROUNDED,
     "TestEidtVariable\n20,0\n%expect-dialog 335\n%set 539 1.52\n%click 1\n\n", "U\n", true,
     "Undone: TESTEIDTVARIABLE"},
    {"SyncPointAndEndTapersTakenBack", "undo/rectangle.dxf", WCP_RECT, WASP_RECT, "U\n", true, "Undone: WASP"},
    {"SyncPointAndEndTapersBroughtBack", "undo/rectangle.dxf", WCP_RECT, WASP_RECT, "U\nREDO\n", false,
     "Redone: WASP"},
    {"SyncLinesTakenBack", "taper/two_squares.dxf", "SCRIPT " "taper/t5_two_contours.scr",
     "td\n10,2,0\n10,0,20\n20,10,20\n18,10,0\n\n", "U\n", true, "Undone: TD"},
};

INSTANTIATE_TEST_SUITE_P(Commands, UndoRowsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoScriptTest, UAtTheStartOfADrawingHasNothingToUndo) {
  Load();
  EXPECT_NE(Run("U\n").find("Nothing to undo."), std::string::npos);
  EXPECT_NE(Run("REDO\n").find("Nothing to redo."), std::string::npos);
}

// A path command cancelled at its direction prompt leaves nothing to take back: U takes back the
// path made before it.
TEST_F(UndoScriptTest, ACancelledPathCommandLeavesNoStep) {
  Load();
  std::string why;
  ASSERT_EQ(db->dxfIn(Data("undo/rectangle.dxf").c_str(), &why), Acad::eOk) << why;
  kes::ed::ZoomExtents();
  const std::string start = Saved();
  Run(WCP_RECT);
  Run("WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%click 1\n-5,10\n0,10\n<esc>\n");
  const std::string said = Run("U\n");
  EXPECT_NE(said.find("Undone: WCP"), std::string::npos) << said;
  EXPECT_TRUE(Saved() == start) << said;
  EXPECT_NE(Run("U\n").find("Nothing to undo."), std::string::npos);
}
// WASP writes into the path it picked as one step of its own: after it the path holds the end
// tapers and the one sync point typed, U gives it back none and its tapers of before, REDO the
// values typed, each exactly.
TEST_F(UndoScriptTest, TheSyncPointCommandsChangeIsOneStep) {
  Load();
  std::string why;
  ASSERT_EQ(db->dxfIn(Data("undo/rectangle.dxf").c_str(), &why), Acad::eOk) << why;
  kes::ed::ZoomExtents();
  Run(WCP_RECT);
  const std::string made = PathCounts(db.get());
  ASSERT_NE(made.find("0 sync points, end tapers 0 and 0"), std::string::npos) << made;
  const std::string did = Run(WASP_RECT);
  const std::string edited = PathCounts(db.get());
  EXPECT_NE(edited.find("1 sync points, end tapers 1.5 and -2"), std::string::npos) << edited << did;
  const std::string said = Run("U\n");
  EXPECT_NE(said.find("Undone: WASP"), std::string::npos) << said;
  EXPECT_EQ(PathCounts(db.get()), made) << said;
  Run("REDO\n");
  EXPECT_EQ(PathCounts(db.get()), edited);
  ForEachOfClass<CAcDbPath>(db.get(), [&](const CAcDbPath& p) {
    ASSERT_EQ(p.m_arSynPoint.GetSize(), 1);
    const tagAcDbPathSynPoint& s = p.m_arSynPoint[0];
    EXPECT_EQ(s.m_nIndex, 2);
    EXPECT_EQ(s.m_pt, AcGePoint3d(20, 0, 0));
    EXPECT_EQ(double{s.m_doValue40}, 3.0);
    EXPECT_EQ(double{s.m_doValue48}, 4.0);
  });
  // WASP is a step of its own: U takes it back, the next U the path.
  EXPECT_NE(Run("U\n").find("Undone: WASP"), std::string::npos);
  EXPECT_EQ(PathCounts(db.get()), made);
  EXPECT_NE(Run("U\n").find("Undone: WCP"), std::string::npos);
  EXPECT_EQ(PathCounts(db.get()), "");
}
#undef WCP_RECT
#undef WNP_RECT
#undef WASP_RECT
#undef TEST4_ROUNDED

}  // namespace
}  // namespace shell_test

// The node fixture as a drawing a person can open: the path generated with its pause and
// time-wait nodes. With KES_WRITE_TESTDATA=1 it goes to testdata/trackgen/nodes.kdw (sent by
// "cadhost testdata/trackgen/nodes.kdw --script testdata/trackgen/nodes_wst.scr"); otherwise
// into the build folder, and the committed drawing is checked to hold the same path.
#include <cstdlib>
#include <filesystem>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;

// The first path of model space, opened for read (closed by the caller), or null.
CAcDbPath* OpenFirstPath(AcDbDatabase& db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return nullptr;
  CAcDbPath* found = nullptr;
  for (const AcDbObjectId& id : space->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (found == nullptr && ent->isA() == CAcDbPath::desc()) {
      found = static_cast<CAcDbPath*>(ent);
      continue;
    }
    ent->close();
  }
  space->close();
  return found;
}

TEST(NodesDrawing, NodePathSurvivesTheDrawingFile) {
  kes::ui::TestDriver driver;
  SettingsGuard guard;
  CAcDbPath::rxInit();
  const std::filesystem::path committed = std::filesystem::path(KES_SOURCE_DIR) / "testdata/trackgen/nodes.kdw";
  const char* write = std::getenv("KES_WRITE_TESTDATA");
  const bool toTestdata = write != nullptr && std::string(write) == "1";
  const std::filesystem::path file = toTestdata ? committed : std::filesystem::path(KES_BINARY_DIR) / "nodes.kdw";
  auto made = MakeNodePath();
  ASSERT_TRUE(made->Calc_TrackWithNodes());
  // Filed as it is left after an edit: pauses are applied from the nodes at the next regeneration.
  {
    auto path = MakeNodePath();
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    SavePathDrawing(std::move(path), file.string());
    ASSERT_FALSE(HasFatalFailure());
  }
  for (const auto& name : {file, committed}) {
    SCOPED_TRACE(name.string());
    AcDbDatabase back(false, true);
    ASSERT_EQ(back.readDwgFile(name.string().c_str()), Acad::eOk);
    CAcDbPath* path = OpenFirstPath(back);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->m_listPause.GetCount(), made->m_listPause.GetCount());
    EXPECT_EQ(path->m_listTimeWait.GetCount(), 3);
    EXPECT_EQ(path->m_listTrack.GetCount(), made->m_listTrack.GetCount());
    ASSERT_EQ(path->m_arTimeWaitX.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(path->m_arTimeWaitX[i], made->m_arTimeWaitX[i], 1e-9);
      EXPECT_NEAR(path->m_arTimeWaitY[i], made->m_arTimeWaitY[i], 1e-9);
    }
    path->close();
  }
}

}  // namespace

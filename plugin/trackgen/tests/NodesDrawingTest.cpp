// The node fixtures as drawings a person can open: the paths generated with their nodes, written
// into the test's folder of files to look at, and the committed drawings (nodes.kdw, sent by
// "cadhost testdata/trackgen/nodes.kdw --script testdata/trackgen/nodes_wst.scr", and
// excursions.kdw, sent by "cadhost testdata/trackgen/excursions.kdw --script
// testdata/trackgen/excursions_wst.scr") checked to hold the same paths. After a change of the
// drawing file, the written drawings replace the committed ones by hand.
#include <functional>

#include "platform/mfc/ui/TestDriver.h"
#include "platform/win/testing/OwnFolder.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace {

using namespace tgtest;

TEST(NodesDrawing, NodePathsSurviveTheDrawingFile) {
  kes::ui::TestDriver driver;
  SettingsGuard guard;
  CAcDbPath::rxInit();
  struct Fixture {
    const char* file;
    std::function<std::unique_ptr<CAcDbPath>()> make;
    // What the path read back must hold, against the path as generated.
    std::function<void(CAcDbPath& back, CAcDbPath& made)> check;
  };
  const Fixture fixtures[] = {
      // Filed as it is left after an edit: pauses are applied from the nodes at the next regeneration.
      {"nodes.kdw", MakeNodePath,
       [](CAcDbPath& path, CAcDbPath& made) {
         EXPECT_EQ(path.m_listPause.GetCount(), made.m_listPause.GetCount());
         EXPECT_EQ(path.m_listTimeWait.GetCount(), 3);
         EXPECT_EQ(path.m_listTrack.GetCount(), made.m_listTrack.GetCount());
         ASSERT_EQ(path.m_arTimeWaitX.GetSize(), 3);
         for (int i = 0; i < 3; ++i) {
           EXPECT_NEAR(path.m_arTimeWaitX[i], made.m_arTimeWaitX[i], 1e-9);
           EXPECT_NEAR(path.m_arTimeWaitY[i], made.m_arTimeWaitY[i], 1e-9);
         }
       }},
      {"excursions.kdw", MakeExcursionPath,
       [](CAcDbPath& path, CAcDbPath& made) {
         EXPECT_EQ(Kinds(path), Kinds(made));
         EXPECT_EQ(path.m_listClearAngle.GetCount(), 2);
         EXPECT_EQ(path.m_listWireChange.GetCount(), 1);
         EXPECT_EQ(path.m_listGraft.GetCount(), 2);
         for (int slot = 0; slot < 2; ++slot) {
           EXPECT_EQ(path.m_listGraftCurve[slot].GetCount(), 2) << slot;
           EXPECT_EQ(path.m_listClearAngleCurve[slot].GetCount(), made.m_listClearAngleCurve[slot].GetCount()) << slot;
         }
         std::vector<CAcDbTrack*> got = Tracks(path), want = Tracks(made);
         ASSERT_EQ(got.size(), want.size());
         for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Points(got[i]), Points(want[i])) << i;
       }},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.file);
    const std::filesystem::path committed = CommittedDrawing(f.file);
    const std::filesystem::path file = kes_testing::TestFilesFolder() / f.file;
    auto made = f.make();
    ASSERT_TRUE(made->Calc_TrackWithNodes());
    auto path = f.make();
    ASSERT_TRUE(path->Calc_TrackWithNodes());
    SavePathDrawing(std::move(path), file.string());
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& name : {file, committed}) {
      SCOPED_TRACE(name.string());
      AcDbDatabase back(false, true);
      ASSERT_EQ(back.readDwgFile(name.string().c_str()), Acad::eOk);
      CAcDbPath* read = OpenFirstPath(back);
      ASSERT_NE(read, nullptr);
      f.check(*read, *made);
      read->close();
    }
  }
}

}  // namespace

// A path generated with its time-wait nodes, sent as a task: its wait-point file holds a record
// for every wait point, with that point's wait, in cutting order.
#include <set>

#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/tests/TaskTestUtil.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace taskio_test {
namespace {

TEST_F(TaskIoTest, NodePathWaitPointsGoToTheWaitFile) {
  auto path = tgtest::MakeNodePath();
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  ASSERT_EQ(path->m_arTimeWaitX.GetSize(), 3);
  CPathPtrArray paths;
  paths.Add(path.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  ASSERT_EQ(WritePlaneTaskFiles("C:\\Work\\CN1.tsk", paths, options), eTaskWritten) << m_printed;
  DecodedWait wait;
  std::string why;
  ASSERT_TRUE(DecodeWait(ReadBytes(Linux("Work/CN1.ZQA")), wait, &why)) << why;
  ASSERT_EQ(wait.header.m_dwCount, wait.points.size());
  // Pass 1 starts and ends at its corner wait point: it waits there once, so one record a point.
  ASSERT_EQ(wait.points.size(), 3u);
  std::set<int> seen;
  int lastStep = -1;
  for (const tskfile::WaitPoint& rec : wait.points) {
    const int x = rec.m_nX, y = rec.m_nY, ms = rec.m_nWaitMs, step = rec.m_nStep;
    EXPECT_GT(step, lastStep);
    lastStep = step;
    int match = -1;
    for (int j = 0; j < 3; ++j) {
      // Micrometres from the threading point (-5, -5).
      const int wx = static_cast<int>(std::lround((path->m_arTimeWaitX[j] + 5.0) * 1000));
      const int wy = static_cast<int>(std::lround((path->m_arTimeWaitY[j] + 5.0) * 1000));
      if (std::abs(wx - x) <= 1 && std::abs(wy - y) <= 1) match = j;
    }
    ASSERT_GE(match, 0) << x << "," << y;
    EXPECT_EQ(ms, path->m_arTimeWaitValue[match]);
    seen.insert(match);
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace taskio_test

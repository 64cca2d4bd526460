// The square both programs' tests write: the plane writer's file decodes to the same records as
// the stand-alone program's multi-pass writer gives (standalone/path/tests/SameSquareTest.cpp).
#include "common/taskio/testing/SquareTask.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

class SameSquareTest : public TaskIoTest {};

TEST_F(SameSquareTest, PlaneWriterWritesTheSharedSquare) {
  CAcDbPath path;
  path.SetPtStart(AcGePoint3d(kSquareCorners[0][0], kSquareCorners[0][1], 0.0));
  FillSquareProcess(path.TrackParam(0));
  CAcDbTrack* track = NewTrackOf(path, 0);
  for (const auto& c : kSquareCorners) AddVertex(*track, c[0], c[1]);
  path.m_listTrack.AddTail(track);
  CPathPtrArray paths;
  paths.Add(&path);
  PlaneTaskOptions options;
  options.nSelected = 1;
  ASSERT_EQ(WritePlaneTaskFiles("C:\\Work\\CN1.tsk", paths, options), eTaskWritten) << m_printed;
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Work/CN1.tsk")), task, &why)) << why;
  EXPECT_EQ(CompareWithSquare(task), "") << DescribeTask(task);
  // The pass runs the square's 40 mm.
  EXPECT_DOUBLE_EQ(task.header.m_doLength, 40.0);
}

}  // namespace
}  // namespace taskio_test

// The square both programs' tests write: the multi-pass writer's file decodes to the same records
// as the plug-in's plane writer gives (plugin/taskio/tests/SameSquareTest.cpp).
#include <gtest/gtest.h>

#include "common/taskio/testing/SquareTask.h"
#include "standalone/path/NcMultiPassTaskWriter.h"
#include "standalone/path/tests/MultiPassTestUtil.h"

namespace {

TEST(SameSquare, MultiPassWriterWritesTheSharedSquare) {
  std::vector<TrackVertex> corners;
  for (const auto& c : taskio_test::kSquareCorners) corners.push_back({c[0], c[1]});
  auto path = MakeNTimes(taskio_test::kSquareCorners[0][0], taskio_test::kSquareCorners[0][1], {corners});
  taskio_test::FillSquareProcess(path->GetTrack(0)->m_param);
  CNcMultiPassTaskWriter writer;
  writer.AddPath(path.get());
  CMemFile file;
  ASSERT_EQ(writer.WriteTask(file), 1);
  taskio_test::Bytes bytes(file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  taskio_test::DecodedTask task;
  std::string why;
  ASSERT_TRUE(taskio_test::DecodeTask(bytes, task, &why)) << why;
  EXPECT_EQ(taskio_test::CompareWithSquare(task), "") << taskio_test::DescribeTask(task);
  // No length in this program's header.
  EXPECT_EQ(task.header.m_doLength, 0.0);
}

}  // namespace

// The excursion fixture sent as a task: the motion records run through every excursion (the wire
// change's leg, hole and pause, both corner clearings, both grafts) in cutting order.
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/tests/TaskTestUtil.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

namespace taskio_test {
namespace {

TEST_F(TaskIoTest, ExcursionPathRecordsRunThroughTheExcursions) {
  auto path = tgtest::MakeExcursionPath();
  ASSERT_TRUE(path->Calc_TrackWithNodes());
  CPathPtrArray paths;
  paths.Add(path.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  ASSERT_EQ(WritePlaneTaskFiles("C:\\Work\\CN1.tsk", paths, options), eTaskWritten) << m_printed;
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Work/CN1.tsk")), task, &why)) << why;
  // Micrometres from the threading point (10, 10).
  auto at = [](const tskfile::LineXY& r, double x, double y) {
    const int rx = r.m_nX, ry = r.m_nY;
    return std::abs(rx - static_cast<int>(std::lround((x - 10) * 1000))) <= 1 &&
           std::abs(ry - static_cast<int>(std::lround((y - 10) * 1000))) <= 1;
  };
  struct Stop {
    const char* name;
    double x, y;
    bool pause;
  };
  const Stop stops[] = {
      {"wire-change point", 10, 0.35, false},
      {"wire-change hole, pausing", 10, 3.35, true},
      {"back at the wire-change point", 10, 0.35, false},
      {"bisector tip", 19.65 - std::sqrt(0.5), 0.35 + std::sqrt(0.5), false},
      {"own-track graft's far end", 3, 12, false},
      {"in-track graft's far end", 12, 17, false},
      {"chamfer start", 18.85, 19.85, false},
      {"chamfer end", 19.85, 18.85, false},
  };
  size_t k = 0;
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.name);
    while (k < task.lines.size() && !(at(task.lines[k], s.x, s.y) && (!s.pause || task.lines[k].m_byPause))) ++k;
    ASSERT_LT(k, task.lines.size());
    ++k;
  }
}

}  // namespace
}  // namespace taskio_test

// The plane sender's file writer with several paths, and what happens to the previous task:
// kept as .bak (an older backup makes way), never removed without a backup, and left alone
// when there is nothing to write.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/core/TaskPairLock.h"
#include "platform/win/file_failures.h"
#include "plugin/taskio/PlaneTaskWriter.h"
#include "plugin/taskio/TaskFileRecords.h"
#include "plugin/taskio/tests/TaskTestUtil.h"

namespace taskio_test {
namespace {

// A path threaded at (x, y) with one straight pass of 5 mm along X per process record given.
std::unique_ptr<CAcDbPath> StraightPath(double x, double y, int passes = 1) {
  auto path = std::make_unique<CAcDbPath>();
  path->SetPtStart(AcGePoint3d(x, y, 0.0));
  for (int k = 0; k < passes; ++k) {
    path->TrackParam(k).m_dwPulseWidth = 10 * (k + 1);
    path->TrackParam(k).m_byPauseAtEnd = 0;
    CAcDbTrack* t = NewTrackOf(*path, k);
    AddVertex(*t, x, y);
    AddVertex(*t, x + 5.0, y);
    path->m_listTrack.AddTail(t);
  }
  return path;
}

// A process that sends the path as one selected path to the task file and ends: 0 when written.
pid_t ForkSender(const char* taskFile, const std::function<std::unique_ptr<CAcDbPath>()>& makePath) {
  const pid_t pid = fork();
  if (pid == 0) {
    auto path = makePath();
    CPathPtrArray paths;
    paths.Add(path.get());
    PlaneTaskOptions options;
    options.nSelected = 1;
    _exit(WritePlaneTaskFiles(taskFile, paths, options) == eTaskWritten ? 0 : 1);
  }
  return pid;
}

// Files left under a writer's temporary name in the folder.
int TempFilesIn(const std::string& folder) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".~") != std::string::npos) ++n;
  return n;
}

class PlaneTaskWriterTest : public TaskIoTest {
 protected:
  DecodedTask Decoded(const std::string& rel) {
    DecodedTask task;
    std::string why;
    EXPECT_TRUE(DecodeTask(ReadBytes(Linux(rel)), task, &why)) << why;
    return task;
  }
  static constexpr const char* kTask = "C:\\Work\\CN1.tsk";
};

TEST_F(PlaneTaskWriterTest, TwoPathsUnmergedHaveTheJumpRecordsAndAPausedJump) {
  auto a = StraightPath(1.0, 1.0, 2);
  auto b = StraightPath(-9.0, 21.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  paths.Add(b.get());
  PlaneTaskOptions options;
  options.nSelected = 2;
  options.doJumpSpeed = 3000.0;
  std::vector<CAcDbPath*> written;
  options.onPathWritten = [&](CAcDbPath* p) { written.push_back(p); };
  ASSERT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskWritten) << m_printed;
  EXPECT_EQ(written, (std::vector<CAcDbPath*>{a.get(), b.get()}));

  const DecodedTask task = Decoded("Work/CN1.tsk");
  ASSERT_EQ(task.params.size(), 4u) << DescribeTask(task);
  EXPECT_STREQ(task.params[0].m_szName, "TB");
  EXPECT_EQ(task.params[0].m_doLimitSpeed, 3000.0);
  EXPECT_EQ(task.params[1].m_dwPulseWidth, 10u);
  EXPECT_EQ(task.params[2].m_dwPulseWidth, 20u);
  EXPECT_EQ(task.params[3].m_dwPulseWidth, 10u);
  EXPECT_DOUBLE_EQ(task.header.m_doLength, 15.0);

  ASSERT_EQ(task.lines.size(), 4u) << DescribeTask(task);
  // Path a, threaded at the origin: two passes, the first ends without pause, the last pauses.
  EXPECT_EQ(task.lines[0].m_nParamIndex, 1);
  EXPECT_EQ(task.lines[0].m_nX, 5000);
  EXPECT_EQ(task.lines[0].m_byEnd, 0);
  EXPECT_EQ(task.lines[1].m_nParamIndex, 2);
  EXPECT_EQ(task.lines[1].m_byEnd, 1);
  EXPECT_EQ(task.lines[1].m_byPause, 1);
  // The jump to b's threading point, relative to a's.
  EXPECT_EQ(task.lines[2].m_nSegment, -1);
  EXPECT_EQ(task.lines[2].m_nParamIndex, 0);
  EXPECT_EQ(task.lines[2].m_nX, -10000);
  EXPECT_EQ(task.lines[2].m_nY, 20000);
  EXPECT_EQ(task.lines[2].m_byPause, 1);
  EXPECT_EQ(task.lines[3].m_nSegment, 3);
  EXPECT_EQ(task.lines[3].m_nParamIndex, 3);
  EXPECT_EQ(task.lines[3].m_nX, -5000);
  EXPECT_EQ(task.lines[3].m_byFirst, 1);

  // The step counter runs over the jump too: 5000 + 0 + 20000 + 5000.
  EXPECT_NE(m_printed.find("TskStepPointer: 5000\n"), std::string::npos) << m_printed;
  EXPECT_NE(m_printed.find("TskStepPointer: 30000\n"), std::string::npos) << m_printed;

  DecodedWait wait;
  ASSERT_TRUE(DecodeWait(ReadBytes(Linux("Work/CN1.ZQA")), wait));
  EXPECT_EQ(wait.header.m_dwCount, 0u);
  EXPECT_EQ(wait.header.m_dwTaskSize, 128u + 4u * 512u + 4u * 20u);
}

TEST_F(PlaneTaskWriterTest, MergedPathsHaveNoJumpRecordAndPauseOnlyForSkin2) {
  auto a = StraightPath(0.0, 0.0);
  auto b = StraightPath(10.0, 0.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  paths.Add(b.get());
  PlaneTaskOptions options;
  options.nSelected = 2;
  options.bMerge = TRUE;
  ASSERT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskWritten);
  DecodedTask task = Decoded("Work/CN1.tsk");
  ASSERT_EQ(task.params.size(), 2u);
  EXPECT_EQ(task.params[0].m_dwPulseWidth, 10u);
  ASSERT_EQ(task.lines.size(), 3u);
  EXPECT_EQ(task.lines[1].m_nSegment, -1);
  EXPECT_EQ(task.lines[1].m_byPause, 0);
  EXPECT_EQ(task.lines[0].m_byEnd, 0);
  EXPECT_EQ(task.lines[2].m_byPause, 0);

  g_pGlobalParam->m_dwOemSkin = 2;
  g_pVFParam->m_dwNoPauseAtSkip = 1;
  ASSERT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskWritten);
  task = Decoded("Work/CN1.tsk");
  ASSERT_EQ(task.lines.size(), 3u);
  EXPECT_EQ(task.lines[1].m_byPause, 1);
  EXPECT_EQ(task.lines[2].m_byPause, 1);
}

TEST_F(PlaneTaskWriterTest, SelectionCountDecidesTheJumpRecordWhenAPathIsGone) {
  auto a = StraightPath(0.0, 0.0);
  CPathPtrArray paths;
  paths.Add(nullptr);
  paths.Add(a.get());
  PlaneTaskOptions options;
  options.nSelected = 2;
  ASSERT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskWritten);
  const DecodedTask task = Decoded("Work/CN1.tsk");
  ASSERT_EQ(task.params.size(), 2u);
  EXPECT_STREQ(task.params[0].m_szName, "TB");
  ASSERT_EQ(task.lines.size(), 1u);
  EXPECT_EQ(task.lines[0].m_nParamIndex, 1);
  EXPECT_EQ(task.lines[0].m_nX, 5000);
}

TEST_F(PlaneTaskWriterTest, PreviousTaskBecomesTheBackupAndAnOlderBackupMakesWay) {
  WriteText(Linux("Work/CN1.tsk"), "previous");
  WriteText(Linux("Work/CN1.tsk.bak"), "older");
  WriteText(Linux("Work/CN1.ZQA"), "previous wait points");
  auto a = StraightPath(0.0, 0.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  ASSERT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskWritten) << m_printed;
  EXPECT_EQ(ReadText(Linux("Work/CN1.tsk.bak")), "previous");
  EXPECT_EQ(ReadText(Linux("Work/CN1.tsk")).substr(0, 4), ".tsk");
  EXPECT_EQ(ReadText(Linux("Work/CN1.ZQA")).substr(0, 4), ".ZQA");

  WriteText(Linux("Work/CN1.3B"), "previous 3B");
  WriteText(Linux("Work/CN1.3B.bak"), "older 3B");
  ASSERT_EQ(Write3BProgram("C:\\Work\\CN1.3B", paths), eTaskWritten);
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B.bak")), "previous 3B");
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B")).substr(0, 11), "Kestrova 3B");
}

TEST_F(PlaneTaskWriterTest, TaskIsNeverRemovedWhenNoBackupCanBeMade) {
  WriteText(Linux("Work/CN1.tsk"), "previous");
  WriteText(Linux("Work/CN1.ZQA"), "previous wait points");
  WriteText(Linux("Work/CN1.3B"), "previous 3B");
  // A folder in the backup's place cannot be replaced.
  std::filesystem::create_directories(Linux("Work/CN1.tsk.bak/keep"));
  std::filesystem::create_directories(Linux("Work/CN1.3B.bak/keep"));
  auto a = StraightPath(0.0, 0.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  EXPECT_EQ(WritePlaneTaskFiles(kTask, paths, options), eTaskFileError);
  EXPECT_EQ(ReadText(Linux("Work/CN1.tsk")), "previous");
  EXPECT_EQ(ReadText(Linux("Work/CN1.ZQA")), "previous wait points");
  // The new task was written whole before the backup was tried: the failure is the last word.
  const std::string failed = "\n生成加工文件时,失败!\nC:\\Work\\CN1.tsk: Is a directory";
  ASSERT_GE(m_printed.size(), failed.size());
  EXPECT_EQ(m_printed.substr(m_printed.size() - failed.size()), failed);
  EXPECT_EQ(TempFilesIn(Linux("Work")), 0);

  m_printed.clear();
  EXPECT_EQ(Write3BProgram("C:\\Work\\CN1.3B", paths), eTaskFileError);
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B")), "previous 3B");
  EXPECT_EQ(m_printed, "\n生成3B文件时,失败!\nC:\\Work\\CN1.3B: Is a directory");
  EXPECT_EQ(TempFilesIn(Linux("Work")), 0);
}

// A disk that takes no more than a few bytes (a file-size limit makes every write past it fail,
// as a full disk does): each writer fails, says so, and leaves the previous files byte for byte.
TEST_F(PlaneTaskWriterTest, AFullDiskLeavesThePreviousFiles) {
  auto a = StraightPath(0.0, 0.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  struct Case {
    const char* what;
    std::function<TaskWriteResult()> write;
    const char* file;
    const char* message;
  } cases[] = {
      {"task", [&] { PlaneTaskOptions o; o.nSelected = 1; return WritePlaneTaskFiles(kTask, paths, o); },
       "Work/CN1.tsk", "生成加工文件时,失败!"},
      {"3B", [&] { return Write3BProgram("C:\\Work\\CN1.3B", paths); }, "Work/CN1.3B", "生成3B文件时,失败!"},
      {"ISO", [&] { return WriteIsoProgram("C:\\Work\\CN1.iso", paths); }, "Work/CN1.iso", "生成加工文件时,失败!"},
  };
  for (const Case& c : cases) {
    for (rlim_t limit : {rlim_t{0}, rlim_t{40}}) {
      SCOPED_TRACE(std::string(c.what) + " limit " + std::to_string(limit));
      WriteText(Linux(c.file), "previous");
      WriteText(Linux("Work/CN1.ZQA"), "previous wait points");
      std::filesystem::remove(Linux(std::string(c.file) + ".bak"));
      fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        const int failures = kes::FileFailureCount();
        const TaskWriteResult result = c.write();
        const bool said = m_printed.find(c.message) != std::string::npos;
        // Counted once, so that a command-line run fails.
        _exit(result == eTaskFileError && said && kes::FileFailureCount() == failures + 1 ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failure not reported or not counted once";
      EXPECT_EQ(ReadText(Linux(c.file)), "previous");
      EXPECT_EQ(ReadText(Linux("Work/CN1.ZQA")), "previous wait points");
      EXPECT_EQ(TempFilesIn(Linux("Work")), 0);
    }
  }
}

// Eight processes writing tasks of different lengths into one folder at once: the task under its
// name, and its backup, are at every moment the previous file or one writer's whole task.
TEST_F(PlaneTaskWriterTest, ConcurrentWritersLeaveWholeTasks) {
  constexpr int kWriters = 8;
  WriteText(Linux("Work/CN1.tsk"), "previous");
  auto wholeOrPrevious = [&](const std::string& rel) {
    if (!std::filesystem::exists(Linux(rel))) return rel == "Work/CN1.tsk.bak";
    // One read: the file may be replaced between two.
    const auto bytes = ReadBytes(Linux(rel));
    DecodedTask task;
    return std::string(bytes.begin(), bytes.end()) == "previous" || DecodeTask(bytes, task);
  };
  fflush(nullptr);
  std::vector<pid_t> writers;
  for (int i = 0; i < kWriters; ++i) {
    const pid_t pid = ForkSender(kTask, [i] { return StraightPath(0.0, 0.0, 1 + i % 4); });
    ASSERT_GE(pid, 0);
    writers.push_back(pid);
  }
  std::vector<int> status(kWriters, -1);
  for (int running = kWriters; running > 0;) {
    EXPECT_TRUE(wholeOrPrevious("Work/CN1.tsk"));
    EXPECT_TRUE(wholeOrPrevious("Work/CN1.tsk.bak"));
    running = 0;
    for (int i = 0; i < kWriters; ++i)
      if (status[i] == -1 && waitpid(writers[i], &status[i], WNOHANG) == 0) {
        status[i] = -1;
        ++running;
      }
  }
  for (int st : status) EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  DecodedTask last;
  EXPECT_TRUE(DecodeTask(ReadBytes(Linux("Work/CN1.tsk")), last));
  EXPECT_TRUE(wholeOrPrevious("Work/CN1.tsk.bak"));
  EXPECT_EQ(TempFilesIn(Linux("Work")), 0);
}

// The wait points name their task by its size and time: the pair is one sender's.
bool PairMatches(const std::vector<uint8_t>& task, const std::vector<uint8_t>& zqa, const std::string& taskFile) {
  struct stat st{};
  if (task.empty() || zqa.size() < sizeof(tagZqaFileHeader) || stat(taskFile.c_str(), &st) != 0) return false;
  tagZqaFileHeader header;
  std::memcpy(&header, zqa.data(), sizeof header);
  return header.m_dwTaskSize == task.size() && header.m_dwTaskTime == static_cast<DWORD>(st.st_mtime);
}

// Eight senders of tasks of eight sizes to one card, twenty rounds: a reader holding the pair's
// lock always finds the task and the wait points of one sender, during the sends and after.
TEST_F(PlaneTaskWriterTest, ConcurrentSendersLeaveMatchingPairs) {
  constexpr int kSenders = 8, kRounds = 20;
  const std::string taskFile = Linux("Work/CN1.tsk"), zqaFile = Linux("Work/CN1.ZQA");
  auto readPair = [&](bool& matches) {
    const CTaskPairLock pair(kTask);
    ASSERT_TRUE(pair.IsHeld());
    if (!std::filesystem::exists(taskFile)) return;
    matches = PairMatches(ReadBytes(taskFile), ReadBytes(zqaFile), taskFile);
  };
  int reads = 0;
  for (int round = 0; round < kRounds; ++round) {
    fflush(nullptr);
    std::vector<pid_t> senders;
    for (int i = 0; i < kSenders; ++i) {
      const pid_t pid = ForkSender(kTask, [i] {
        auto path = StraightPath(0.0, 0.0);
        CAcDbTrack* track = path->m_listTrack.GetHead();
        for (int k = 0; k < i; ++k) AddVertex(*track, 6.0 + k, 1.0 * (k % 2));  // a size per sender
        return path;
      });
      ASSERT_GE(pid, 0);
      senders.push_back(pid);
    }
    for (int running = kSenders; running > 0;) {
      bool matches = true;
      readPair(matches);
      ++reads;
      EXPECT_TRUE(matches) << "round " << round;
      running = 0;
      for (pid_t& pid : senders) {
        int status = 0;
        if (pid == 0) continue;
        if (waitpid(pid, &status, WNOHANG) == 0) {
          ++running;
          continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        pid = 0;
      }
    }
    bool matches = false;
    readPair(matches);
    EXPECT_TRUE(matches) << "after round " << round;
    if (HasFailure()) break;
  }
  EXPECT_GT(reads, kRounds);
  EXPECT_EQ(TempFilesIn(Linux("Work")), 0);
}

TEST_F(PlaneTaskWriterTest, NothingToWriteLeavesThePreviousTaskAlone) {
  WriteText(Linux("Work/CN1.tsk"), "previous");
  WriteText(Linux("Work/CN1.ZQA"), "previous wait points");
  WriteText(Linux("Work/CN1.3B"), "previous 3B");
  auto empty = std::make_unique<CAcDbPath>();  // a path without passes
  CPathPtrArray none, trackless;
  none.Add(nullptr);
  trackless.Add(empty.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  for (const CPathPtrArray* paths : {&none, &trackless}) {
    EXPECT_EQ(WritePlaneTaskFiles(kTask, *paths, options), eTaskNothingToWrite);
    EXPECT_EQ(ReadText(Linux("Work/CN1.tsk")), "previous");
    EXPECT_EQ(ReadText(Linux("Work/CN1.ZQA")), "previous wait points");
    EXPECT_FALSE(std::filesystem::exists(Linux("Work/CN1.tsk.bak")));
  }
  EXPECT_EQ(Write3BProgram("C:\\Work\\CN1.3B", none), eTaskNothingToWrite);
  EXPECT_EQ(WriteIsoProgram("C:\\Work\\CN1.tsk", none), eTaskNothingToWrite);
  EXPECT_EQ(ReadText(Linux("Work/CN1.3B")), "previous 3B");
  EXPECT_EQ(ReadText(Linux("Work/CN1.tsk")), "previous");
  EXPECT_FALSE(std::filesystem::exists(Linux("Work/CN1.3B.bak")));
  EXPECT_EQ(m_printed, "");
}

TEST_F(PlaneTaskWriterTest, FileThatCannotBeCreatedIsReported) {
  auto a = StraightPath(0.0, 0.0);
  CPathPtrArray paths;
  paths.Add(a.get());
  PlaneTaskOptions options;
  options.nSelected = 1;
  EXPECT_EQ(WritePlaneTaskFiles("C:\\NoSuchFolder\\CN1.tsk", paths, options), eTaskFileError);
  const std::string folder = ": the folder " + Linux("NoSuchFolder") + " does not exist";
  EXPECT_EQ(m_printed, "\n生成加工文件时,失败!\nC:\\NoSuchFolder\\CN1.tsk" + folder);
  m_printed.clear();
  EXPECT_EQ(Write3BProgram("C:\\NoSuchFolder\\CN1.3B", paths), eTaskFileError);
  EXPECT_EQ(m_printed, "\n生成3B文件时,失败!\nC:\\NoSuchFolder\\CN1.3B" + folder);
}

}  // namespace
}  // namespace taskio_test

// A taper path's passes as the taper writer writes them, read back as the taper oracle
// (common/path/testing) takes them: what the controller cuts, records rounded and all.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/path/testing/TaperTaskPath.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace taperfix {

// The path's task as the taper sender writes it (the path alone, into `file`), read back and added
// to runs: the records from the path's lower threading point, the moves from and to it left out.
// With trackOf, the path's track each run is a pass of. False with the reason when no task is
// written or it does not read back.
template <class Path>
bool AppendWrittenPasses(Path& p, const std::filesystem::path& file, kes::reach::TaperPath& runs,
                         std::vector<size_t>* trackOf = nullptr, std::string* why = nullptr) {
  std::filesystem::remove(file);
  // The writer takes the taper path classes by their registration, as the loaded module has them.
  Path::rxInit();
  CEntityPtrArray paths;
  paths.Add(&p);
  if (WriteTaperTaskFile(file.string().c_str(), paths, TaperTaskOptions{}) != eTaskWritten) {
    if (why) *why = "no task written";
    return false;
  }
  taskio_test::DecodedTask task;
  if (!taskio_test::DecodeTask(taskio_test::ReadBytes(file.string()), task, why)) return false;
  std::vector<size_t> passOf;
  const kes::reach::TaperPath written =
      taskio_test::TaperPathOfTask(task, p.m_ptStartLower.x, p.m_ptStartLower.y, trackOf ? &passOf : nullptr);
  runs.insert(runs.end(), written.begin(), written.end());
  if (trackOf) trackOf->insert(trackOf->end(), passOf.begin(), passOf.end());
  return true;
}

// The same as a list of its own, the task written into a folder of this process's own under the
// temporary folder, removed after; a task that is not written or does not read back fails the test.
template <class Path>
kes::reach::TaperPath WrittenPasses(Path& p) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kes_taper_written_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  kes::reach::TaperPath runs;
  std::string why;
  EXPECT_TRUE(AppendWrittenPasses(p, dir / "job.tsk", runs, nullptr, &why)) << why;
  std::filesystem::remove_all(dir);
  return runs;
}

}  // namespace taperfix

// A taper path's passes as the taper oracle (common/path/testing) takes them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "common/taskio/testing/TaperTaskPath.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "plugin/taskio/TaperTaskWriter.h"

namespace taperfix {

// The runs of wire nodes of the path's tracks (a newer or an older taper path), the moves from and
// to the threading point left out, added to runs. With trackOf, the number of each run's track
// among the path's tracks.
template <class Path>
void AppendOraclePasses(const Path& p, const AcGePoint2d& threading, kes::reach::TaperPath& runs,
                        std::vector<size_t>* trackOf = nullptr) {
  size_t index = 0;
  for (POSITION t = p.m_listTrack.GetHeadPosition(); t; ++index) {
    const CAcDbTrack4Axis* track = p.m_listTrack.GetNext(t);
    runs.emplace_back();
    for (POSITION q = track->m_listTrackPoint.GetHeadPosition(); q;) {
      const CAcDbTrack4AxisNode* n = track->m_listTrackPoint.GetNext(q);
      if (AcGePoint2d(n->m_ptLower.x, n->m_ptLower.y).distanceTo(threading) < 0.001) {
        if (!runs.back().empty()) runs.emplace_back();
        continue;
      }
      runs.back().push_back({{n->m_ptLower.x, n->m_ptLower.y}, {n->m_ptUpper.x, n->m_ptUpper.y}});
    }
    if (runs.back().empty()) runs.pop_back();
    if (trackOf) trackOf->resize(runs.size(), index);
  }
}

// The same as a list of its own.
template <class Path>
kes::reach::TaperPath OraclePasses(const Path& p, const AcGePoint2d& threading) {
  kes::reach::TaperPath runs;
  AppendOraclePasses(p, threading, runs);
  return runs;
}

// The path's task as the taper sender writes it (the path alone, into `file`), read back as the
// taper oracle takes it and added to runs: the records from the path's lower threading point, the
// moves from and to it left out. With trackOf, the path's track each run is a pass of. False with
// the reason when no task is written or it does not read back.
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

}  // namespace taperfix

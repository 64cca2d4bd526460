// The wire of a written taper task as the taper oracle (TaperEdge.h) takes it, for the tests of
// both programs: what the controller will cut is the task's XYUV records, not the path
// they were written from, so a record the writer leaves out, moves or rounds is judged as the
// machine runs it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/path/testing/TaperEdge.h"
#include "common/taskio/testing/TaskFileDecoder.h"

namespace taskio_test {

// The motion records of a task of one taper path as runs of the wire's lower and upper points in
// the drawing's coordinates. Both programs write each face in micrometres from the task's origin,
// the path's lower threading point, which lies at (originX, originY) in the drawing. A pass's first
// node, where the wire already stands, writes no record: the wire moves on from record to record
// across the passes as the machine runs them. A record at the threading point (the pass starting
// there, a pass running back to it) breaks the runs, so the leads are left out as they are from a
// path's own nodes. With passOf, a pass's records make runs of their own, each begun where the
// wire stands at the end of the pass before (but at the threading point), and passOf gives each
// run's parameter record: with one path and no jump record, the number of its pass.
inline kes::reach::TaperPath TaperPathOfTask(const DecodedTask& task, double originX, double originY,
                                             std::vector<size_t>* passOf = nullptr) {
  kes::reach::TaperPath out;
  if (passOf) passOf->clear();
  bool open = false;      // the last run goes on
  bool standing = false;  // the wire stands at `at`, off the threading point
  kes::reach::WirePair at{};
  for (const tskfile::LineXYUV& r : task.lines4) {
    const INT lx = r.m_nLowerX, ly = r.m_nLowerY, ux = r.m_nUpperX, uy = r.m_nUpperY;
    if (lx == 0 && ly == 0) {
      open = standing = false;
      continue;
    }
    if (passOf && r.m_byFirst) open = false;
    if (!open) {
      out.emplace_back();
      if (passOf) {
        passOf->push_back(size_t(INT{r.m_nParamIndex}));
        if (standing) out.back().push_back(at);
      }
      open = true;
    }
    at = {{originX + lx / 1000.0, originY + ly / 1000.0}, {originX + ux / 1000.0, originY + uy / 1000.0}};
    out.back().push_back(at);
    standing = true;
  }
  return out;
}

// The same from the task file's bytes; false with the reason when they do not decode as a task of
// XYUV records.
inline bool TaperPathOfTask(const Bytes& bytes, double originX, double originY, kes::reach::TaperPath& out,
                            std::string* error = nullptr) {
  DecodedTask task;
  if (!DecodeTask(bytes, task, error)) return false;
  if (task.header.m_nKind != tskfile::kKindXYUV) {
    if (error) *error = "the task's records are not XYUV records";
    return false;
  }
  out = TaperPathOfTask(task, originX, originY);
  return true;
}

}  // namespace taskio_test

/*
 * Turns a mixed list of taper and plane paths into one task. Classify settles each entry's class,
 * and the writers then branch on that result alone. The public functions hand WriteTaskFileFrame a
 * body that writes the parameter records first and the motion records after them, and stores both
 * counts in the header. Position, height, radius and record count carry over from path to path, so
 * the list order shapes the output. The older path design has its own simpler writer with the same
 * layout.
 */
#include "plugin/taskio/TaperTaskWriter.h"

#include <vector>

#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/TaskFileFrame.h"
#include "plugin/taskio/TaskFileRecords.h"
#include "plugin/taskio/TrackWriters.h"

namespace {

// One path of the task with its class found once.
struct TaskPath {
  AcDbEntity* ent;
  CAcDbPath* plane;
  CAcDbPath4AxisEx* ex;
  CAcDbPath4AxisNew* nw;
  // Classify sets exactly one of the three typed pointers, so a path that is not a taper has a
  // plane pointer. Origin and the else branches below rely on this.
  bool IsTaper() const { return ex || nw; }
  double Height() const { return ex ? ex->m_zd_doh : nw ? nw->m_zd_doh : 0.0; }
  double LowerRadius() const { return ex ? ex->m_zd_doR2 : nw ? nw->m_zd_doR2 : 0.0; }
  AcGePoint2d Origin() const {
    if (ex) return ex->m_ptStartLower;
    if (nw) return nw->m_ptStartLower;
    return AcGePoint2d(plane->m_ptStart.x, plane->m_ptStart.y);
  }
};

std::vector<TaskPath> Classify(const CEntityPtrArray& in) {
  std::vector<TaskPath> out;
  for (int k = 0; k < in.GetSize(); ++k) {
    AcDbEntity* e = in[k];
    if (!e) continue;
    TaskPath p{e, nullptr, nullptr, nullptr};
    // The casts need no further check because each test accepts the exact class only.
    if (IsTaperPathEx(e)) p.ex = static_cast<CAcDbPath4AxisEx*>(e);
    else if (IsTaperPathNew(e)) p.nw = static_cast<CAcDbPath4AxisNew*>(e);
    else if (IsPlanePathEntity(e)) p.plane = static_cast<CAcDbPath*>(e);
    else continue;
    out.push_back(p);
  }
  return out;
}

// Parameter records: the jump record first when asked for, then every pass of every path.
int WriteParameterRecords(CArchive& ar, const std::vector<TaskPath>& paths, const TaperTaskOptions& options) {
  int counter = 0;
  // The size is that of the classified list: one usable path among skipped entries gets no jump
  // record.
  if (options.bJumpRecord && paths.size() > 1 && !options.bMerge) {
    tagTskParamRecord jump;
    BuildJumpParamRecord(options.doJumpSpeed, jump);
    ar.Write(&jump, sizeof jump);
    // The jump record takes the first place, so the paths' own records count on from 1 instead of
    // 0.
    counter = 1;
  }
  for (const TaskPath& p : paths) {
    if (p.ex) WriteTaskHeaders(*p.ex, ar, counter);
    else if (p.nw) WriteTaskHeaders(*p.nw, ar, counter);
    else WriteTaskHeaders(*p.plane, ar, counter);
  }
  return counter;
}

// Different upper and lower contours whose upper threading point lies over 0.001 away from the
// lower one, without a slanted start.
bool OffsetStart(const CAcDbPath4AxisNew& p) {
  return p.m_nTaperType == kTaperDifferentContour && p.m_ptStartUpper.distanceTo(p.m_ptStartLower) > 0.001 &&
         !p.m_bSlantStart;
}

// Motion records; false when a taper lead-in or pass cannot be computed.
bool WriteMotionRecords(CArchive& ar, const std::vector<TaskPath>& paths, const TaperTaskOptions& options,
                        int& count) {
  // Seeds the values for plane paths that come before any taper path. With the order plane, taper
  // of height 40, plane, taper of height 60, plane, the plane paths get 40, 40 and 60.
  double height = 0.0, radius = 0.0;
  for (const TaskPath& p : paths)
    if (p.IsTaper()) {
      height = p.Height();
      radius = p.LowerRadius();
      break;
    }
  count = 0;
  double ox = options.doOriginX, oy = options.doOriginY;
  const BOOL merge = options.bMerge;
  for (const TaskPath& p : paths) {
    // Tests the records written, not the loop index: if the first path writes none, the next one
    // still counts as first and sets the origin. With a fixed origin no path is first, so each one
    // is led in.
    const bool first = count == 0 && !options.bHasOrigin;
    if (first) {
      ox = p.Origin().x;
      oy = p.Origin().y;
    }
    bool ok = true;
    if (p.ex) {
      ok = (first || WriteTaskLeadIn(*p.ex, ar, count, ox, oy, merge)) && WriteTaskSegments(*p.ex, ar, count, ox, oy, merge);
    } else if (p.nw) {
      // A first path led in here starts from the origin just set to its own lower threading point.
      const bool leadIn = !first || (options.bLeadInOffsetStart && OffsetStart(*p.nw));
      ok = (!leadIn || WriteTaskLeadIn(*p.nw, ar, count, ox, oy, merge)) && WriteTaskSegments(*p.nw, ar, count, ox, oy, merge);
    } else {
      if (!first) p.plane->WriteTaskLeadIn(ar, count, ox, oy, height, merge);
      WriteTaskSegments4Axis(*p.plane, ar, count, ox, oy, height, radius, merge, FALSE);
    }
    // A failure here discards the whole task, although the callback has already run for the paths
    // before it.
    if (!ok) return false;
    // Updated only after the path is written, so the values always belong to the last taper path
    // behind the current position.
    if (p.IsTaper()) {
      height = p.Height();
      radius = p.LowerRadius();
    }
    if (options.onPathWritten) options.onPathWritten(p.ent);
  }
  return true;
}

}  // namespace

namespace {
// The exact class test; a class that is not registered matches nothing.
bool IsExactly(const AcDbObject* obj, const AcRxClass* cls) { return obj && cls && obj->isA() == cls; }
}  // namespace

// A class derived from one of these does not match, and null gives false.
bool IsTaperPathEx(const AcDbObject* obj) { return IsExactly(obj, CAcDbPath4AxisEx::desc()); }
bool IsTaperPathNew(const AcDbObject* obj) { return IsExactly(obj, CAcDbPath4AxisNew::desc()); }
bool IsPlanePathEntity(const AcDbObject* obj) { return IsExactly(obj, CAcDbPath::desc()); }
bool IsAnySendablePath(const AcDbObject* obj) {
  return IsTaperPathEx(obj) || IsTaperPathNew(obj) || IsPlanePathEntity(obj);
}

TaskWriteResult WriteTaperTaskFile(LPCTSTR file, const CEntityPtrArray& in, const TaperTaskOptions& options) {
  const std::vector<TaskPath> paths = Classify(in);
  // Nothing to send leaves the previous task where it is.
  if (paths.empty()) return eTaskNothingToWrite;
  return WriteTaskFileFrame(file, kTskKindXYUV, [&](CArchive& ar, tagTskFileHeader& header) {
    header.m_nParamCount = WriteParameterRecords(ar, paths, options);
    int count = 0;
    // The count reaches the header only on success; a failed body's header is never written back.
    if (!WriteMotionRecords(ar, paths, options, count)) return TaskBody::eFailed;
    header.m_nLineCount = count;
    return TaskBody::eDone;
  });
}

TaskWriteResult WriteLegacyTaperTaskFile(LPCTSTR file, const CPath4AxisPtrArray& in,
                                         const std::function<void(CAcDbPath4Axis*)>& onPathWritten) {
  std::vector<CAcDbPath4Axis*> paths;
  for (int k = 0; k < in.GetSize(); ++k)
    if (in[k]) paths.push_back(in[k]);
  if (paths.empty()) return eTaskNothingToWrite;
  return WriteTaskFileFrame(file, kTskKindXYUV, [&](CArchive& ar, tagTskFileHeader& header) {
    int counter = 0;
    // The parameter records of all paths come before any motion record, so a task stopped later
    // still holds and counts them all.
    for (CAcDbPath4Axis* path : paths) WriteTaskHeader(*path, ar, counter);
    header.m_nParamCount = counter;
    const double ox = paths[0]->m_ptStartUpper.x, oy = paths[0]->m_ptStartUpper.y;
    int count = 0;
    TaskBody outcome = TaskBody::eDone;
    for (size_t j = 0; j < paths.size(); ++j) {
      CAcDbPath4Axis* path = paths[j];
      if (j > 0) {
        tagTskLine4AxisRecord lead{};
        if (!MakeLeadInRecord(*path, lead, ox, oy)) {
          outcome = TaskBody::eStopped;
          // Leaves before the lead-in is written or counted, so the line count matches the records
          // in the file.
          break;
        }
        ar.Write(&lead, sizeof lead);
        ++count;
      }
      WriteTaskSegments(*path, ar, count, ox, oy);
      if (onPathWritten) onPathWritten(path);
    }
    header.m_nLineCount = count;
    return outcome;
  });
}

// A taper pass of the stand-alone program as filed (CNcTrack4Axis::Serialize): any bytes either
// load or end in the archive's exception with nothing left behind; what loaded files again to the
// same bytes, is refined for the guide wheels and writes its pass header and XYUV records.
#include <cmath>
#include <cstdint>

#include "fuzz/FuzzArchive.h"
#include "standalone/path/NcTrack4Axis.h"

namespace {
// Inside a machine's reach: refinement and records of far or not-a-number geometry are bounded
// but slow. A steep enough pass gains up to 2^16 nodes a span, so a few spans keep one input
// within seconds.
bool OnTheTable(const CNcTrack4Axis& t) {
  if (t.GetNodeCount() > 16) return false;
  for (POSITION pos = t.m_nodes.GetHeadPosition(); pos;) {
    const CNcTrack4AxisNode* n = t.m_nodes.GetNext(pos);
    for (double v : {n->m_doUpperX, n->m_doUpperY, n->m_doLowerX, n->m_doLowerY})
      if (!(std::fabs(v) < 1e4)) return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CNcTrack4Axis track;
  if (!kes::fuzz::LoadFromBytes(data, size, track)) return 0;
  kes::fuzz::CheckRefiles(track);
  if (!OnTheTable(track)) return 0;
  track.RefineForGuideWheels();
  CMemFile task;
  CArchive ar(&task, CArchive::store);
  int headers = 0, moves = 0;
  track.WriteTaskHeader(ar, headers);
  track.WriteTaskSegments(ar, moves, 1.0, -1.0);
  ar.Close();
  return 0;
}

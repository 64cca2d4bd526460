// The task writers of a taper pass: its parameter record and its 52-byte XYUV records.
#include <cmath>
#include <vector>

#include "common/taskio/GuideConversion.h"
#include "plugin/path/AcDbTrack4Axis.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/TrackWriters.h"

namespace {
// A node this close to the last written one, upper and lower alike, writes no record.
constexpr double kTaperMinStep = 0.001;

bool CloseInPlan(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y) < kTaperMinStep;
}
}  // namespace

void WriteTskParam(CAcDbTrack4Axis& track, CArchive& ar, int& counter) {
  WriteTskParamRecord(track.m_oParam, track.m_nParamIndex, ar, counter);
}

bool WriteTskLine(CAcDbTrack4Axis& track, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  const CTrack4AxisNodeList& nodes = track.m_listTrackPoint;
  if (nodes.GetCount() < 2) return true;
  const TaperGuideGeometry g{track.m_doH1, track.m_doH2, track.m_doh, track.m_doR1, track.m_doR2};
  if (!TaperGeometryIsValid(g)) return false;

  // Every record is computed before the first is written, so a pass that fails writes nothing.
  std::vector<tagTskLine4AxisRecord> records;
  records.reserve(static_cast<size_t>(nodes.GetCount()));
  POSITION pos = nodes.GetHeadPosition();
  const CAcDbTrack4AxisNode* written = nodes.GetNext(pos);
  const INT height = MmToMicron(track.m_doh);
  while (pos != nullptr) {
    const CAcDbTrack4AxisNode* n = nodes.GetNext(pos);
    const bool last = pos == nullptr;
    if (CloseInPlan(n->m_ptUpper, written->m_ptUpper) && CloseInPlan(n->m_ptLower, written->m_ptLower)) continue;
    written = n;
    const TaperWirePoints w{n->m_ptUpper.x, n->m_ptUpper.y, n->m_ptLower.x, n->m_ptLower.y};
    TaperGuideAxes axes;
    if (!TaperGuideAxes_ByType(track.m_nMachineType, g, w, originX, originY, axes)) return false;
    tagTskLine4AxisRecord rec{};
    rec.m_nParamIndex = track.m_nParamIndex;
    rec.m_nElement = 0;
    rec.m_nLowerX = MmToMicron(w.xl - originX);
    rec.m_nLowerY = MmToMicron(w.yl - originY);
    rec.m_nUpperX = MmToMicron(w.xu - originX);
    rec.m_nUpperY = MmToMicron(w.yu - originY);
    rec.m_nHeight = height;
    rec.m_nX = MmToMicron(axes.X);
    rec.m_nY = MmToMicron(axes.Y);
    rec.m_nU = MmToMicron(axes.U);
    rec.m_nV = MmToMicron(axes.V);
    rec.m_byFirst = records.empty() ? 1 : 0;
    if (last && !bMerge) {
      rec.m_byEnd = track.m_bEndMark;
      rec.m_byPause = track.m_oParam.m_byPauseAtEnd;
    }
    records.push_back(rec);
  }
  for (const tagTskLine4AxisRecord& rec : records) {
    ++count;
    ar.Write(&rec, sizeof rec);
  }
  return true;
}

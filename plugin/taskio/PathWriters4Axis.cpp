// The taper paths' loops over their passes for the task file and their lead records.
#include <cmath>

#include "common/taskio/GuideConversion.h"
#include "plugin/taskio/MicroMeter.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/TrackWriters.h"

bool MakeTaperWireRecord(const TaperGuideGeometry& g, const AcGePoint3d& lower, const AcGePoint3d& upper,
                         double originX, double originY, tagTskLine4AxisRecord& rec) {
  const TaperWirePoints w{upper.x, upper.y, lower.x, lower.y};
  TaperGuideAxes axes;
  // Guide type 0: both wheels corrected by their radius, no swing error.
  if (!TaperGuideAxes_BothRadii(0, g, w, originX, originY, axes)) return false;
  rec.m_nLowerX = MmToMicron(lower.x - originX);
  rec.m_nLowerY = MmToMicron(lower.y - originY);
  rec.m_nZero16 = MmToMicron(lower.z);
  rec.m_nUpperX = MmToMicron(upper.x - originX);
  rec.m_nUpperY = MmToMicron(upper.y - originY);
  rec.m_nHeight = MmToMicron(upper.z);
  rec.m_nX = MmToMicron(axes.X);
  rec.m_nY = MmToMicron(axes.Y);
  rec.m_nU = MmToMicron(axes.U);
  rec.m_nV = MmToMicron(axes.V);
  return true;
}

void WriteTaskHeaders(CAcDbPath4AxisEx& path, CArchive& ar, int& counter) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack4Axis* track = path.m_listTrack.GetNext(pos);
    if (!track) break;
    WriteTskParam(*track, ar, counter);
    track->m_bEndMark = pos ? 0 : 1;
  }
}

bool WriteTaskSegments(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY,
                       BOOL bMerge) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack4Axis* track = path.m_listTrack.GetNext(pos);
    if (!track) break;
    track->m_nMachineType = path.m_zd_nMachineType;
    if (!WriteTskLine(*track, ar, count, originX, originY, bMerge)) return false;
  }
  return true;
}

bool WriteTaskLeadIn(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  const TaperGuideGeometry g{path.m_zd_doH1, path.m_zd_doH2, path.m_zd_doh, path.m_zd_doR1, path.m_zd_doR2};
  const AcGePoint3d lower(path.m_ptStartLower.x, path.m_ptStartLower.y, 0.0);
  const AcGePoint3d upper(path.m_ptStartUpper.x, path.m_ptStartUpper.y, std::fabs(path.m_zd_doh));
  tagTskLine4AxisRecord rec{};
  if (!MakeTaperWireRecord(g, lower, upper, originX, originY, rec)) return false;
  rec.m_nParamIndex = 0;
  rec.m_nElement = count++;
  rec.m_byPause = bMerge ? 0 : 1;
  ar.Write(&rec, sizeof rec);
  return true;
}

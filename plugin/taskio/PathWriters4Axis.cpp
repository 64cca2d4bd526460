// The taper paths' loops over their passes for the task file and their lead records.
#include <cmath>

#include "common/taskio/GuideConversion.h"
#include "common/taskio/MicroMeter.h"
#include "plugin/taskio/PathWriters.h"
#include "plugin/taskio/TrackWriters.h"

bool MakeTaperWireRecord(const TaperGuideGeometry& g, const AcGePoint3d& lower, const AcGePoint3d& upper,
                         double originX, double originY, tagTskLine4AxisRecord& rec) {
  // The upper point goes first here, although the parameters name the lower one first.
  const TaperWirePoints w{upper.x, upper.y, lower.x, lower.y};
  TaperGuideAxes axes;
  // Guide type 0: both wheels corrected by their radius, no swing error.
  if (!TaperGuideAxes_BothRadii(0, g, w, originX, originY, axes)) return false;
  // The record is filled only after the conversion has succeeded, which is what keeps it untouched
  // on a false return. X and Y are taken relative to the origin, so a lower x of 12.5 with an
  // origin of 10 is stored as 2500; the z values are not shifted. The origin already went into the
  // axes conversion and is not subtracted from its results again.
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

namespace {
// The three writers of both taper path classes, over members of the same names.
template <class TaperPath>
void WriteTaperTaskHeaders(TaperPath& path, CArchive& ar, int& counter) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack4Axis* track = path.m_listTrack.GetNext(pos);
    // The segment loop stops at the same null entry, so no pass gets motion records without its
    // parameter record.
    if (!track) break;
    WriteTskParam(*track, ar, counter);
    track->m_bEndMark = pos ? 0 : 1;
  }
}

template <class TaperPath>
bool WriteTaperTaskSegments(TaperPath& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  POSITION pos = path.m_listTrack.GetHeadPosition();
  while (pos) {
    CAcDbTrack4Axis* track = path.m_listTrack.GetNext(pos);
    if (!track) break;
    // WriteTskLine receives the track but not the path, so the path's guide type has to be put on
    // the track before the call.
    track->m_nMachineType = path.m_zd_nMachineType;
    // A false return ends the loop at once; the records of the passes before this one are already
    // in the archive.
    if (!WriteTskLine(*track, ar, count, originX, originY, bMerge)) return false;
  }
  return true;
}

template <class TaperPath>
bool WriteTaperTaskLeadIn(TaperPath& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  const TaperGuideGeometry g{path.m_zd_doH1, path.m_zd_doH2, path.m_zd_doh, path.m_zd_doR1, path.m_zd_doR2};
  const AcGePoint3d lower(path.m_ptStartLower.x, path.m_ptStartLower.y, 0.0);
  // The lower point lies at z = 0 and the upper one at the size of the height, so -40 gives an
  // upper z of 40. The geometry above keeps the sign.
  const AcGePoint3d upper(path.m_ptStartUpper.x, path.m_ptStartUpper.y, std::fabs(path.m_zd_doh));
  tagTskLine4AxisRecord rec{};
  if (!MakeTaperWireRecord(g, lower, upper, originX, originY, rec)) return false;
  rec.m_nParamIndex = 0;
  // Comes after the check above, so a failed lead-in uses up no number. With count 7 the record
  // gets 7 and count becomes 8.
  rec.m_nElement = count++;
  // An unmerged send pauses at the threading point; a merged one runs on.
  rec.m_byPause = bMerge ? 0 : 1;
  ar.Write(&rec, sizeof rec);
  return true;
}
}  // namespace

void WriteTaskHeaders(CAcDbPath4AxisEx& path, CArchive& ar, int& counter) { WriteTaperTaskHeaders(path, ar, counter); }

bool WriteTaskSegments(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY,
                       BOOL bMerge) {
  return WriteTaperTaskSegments(path, ar, count, originX, originY, bMerge);
}

bool WriteTaskLeadIn(CAcDbPath4AxisEx& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  return WriteTaperTaskLeadIn(path, ar, count, originX, originY, bMerge);
}

void WriteTaskHeaders(CAcDbPath4AxisNew& path, CArchive& ar, int& counter) { WriteTaperTaskHeaders(path, ar, counter); }

bool WriteTaskSegments(CAcDbPath4AxisNew& path, CArchive& ar, int& count, double originX, double originY,
                       BOOL bMerge) {
  return WriteTaperTaskSegments(path, ar, count, originX, originY, bMerge);
}

bool WriteTaskLeadIn(CAcDbPath4AxisNew& path, CArchive& ar, int& count, double originX, double originY, BOOL bMerge) {
  return WriteTaperTaskLeadIn(path, ar, count, originX, originY, bMerge);
}

// ---- The first taper path design ----

namespace {
TaperGuideGeometry GeometryOf(const CAcDbPath4Axis& path) {
  // The values are matched by position (H1, H2, h, R1, R2), as in the lead-in above; two of them
  // swapped would still compile.
  return TaperGuideGeometry{path.m_doH1, path.m_doH2, path.m_doh, path.m_doR1, path.m_doR2};
}

// The record at the wire between two points, with a pause; false below a height of 1.
bool MakeLeadRecord(const CAcDbPath4Axis& path, const AcGePoint3d& lower, const AcGePoint3d& upper,
                    tagTskLine4AxisRecord& rec, double originX, double originY) {
  // Written as a negated comparison so that a height that is not a number fails too; "< 1.0" would
  // let it through.
  if (!(path.m_doh >= 1.0)) return false;
  // The copy keeps what the caller had in the fields not set below, and goes back to the caller
  // only on success.
  tagTskLine4AxisRecord r = rec;
  if (!MakeTaperWireRecord(GeometryOf(path), lower, upper, originX, originY, r)) return false;
  r.m_nParamIndex = 0;
  r.m_nElement = 0;
  r.m_byFirst = 0;
  r.m_byEnd = 0;
  r.m_byPause = 1;
  r.m_byZero = 0;
  rec = r;
  return true;
}
}  // namespace

int WriteTaskHeader(CAcDbPath4Axis& path, CArchive& ar, int& counter) {
  // WriteTaskSegments puts this index into its node records, so the header has to be written
  // first. With counter 3 the path keeps 3 and 4 is returned.
  path.m_nHeaderIndex = counter;
  tagTskParamRecord rec;
  rec.Clear();
  rec.m_dwPulseWidth = 199;
  rec.m_dwPulseInterval = 7;
  ar.Write(&rec, sizeof rec);
  return ++counter;
}

int WriteTaskSegments(CAcDbPath4Axis& path, CArchive& ar, int& counter, double originX, double originY) {
  const TaperGuideGeometry g = GeometryOf(path);
  tagTskLine4AxisRecord last{};
  int i = 0;
  for (POSITION pos = path.m_listTrackNode.GetHeadPosition(); pos != nullptr; ++i) {
    const CAcDbPath4AxisNode* n = path.m_listTrackNode.GetNext(pos);
    tagTskLine4AxisRecord rec{};
    rec.m_nParamIndex = path.m_nHeaderIndex;
    // A height the guides cannot be found for leaves the wire fields zero.
    MakeTaperWireRecord(g, AcGePoint3d(n->m_ptLower.x, n->m_ptLower.y, 0.0),
                        AcGePoint3d(n->m_ptUpper.x, n->m_ptUpper.y, path.m_doh), originX, originY, rec);
    rec.m_byFirst = i == 0 ? 1 : 0;
    ar.Write(&rec, sizeof rec);
    last = rec;
  }
  // Counts the node records only; the closing record is added in the return. Three nodes advance
  // the counter by 3 here and by 4 in all.
  counter += i;
  // Below a height of 1 the closing record keeps the last node's values (zero without nodes).
  tagTskLine4AxisRecord close = last;
  // The result may be ignored because close already holds the fallback. On success its parameter
  // index becomes 0; on failure it keeps that of the last node. The marks are set afterwards so
  // that both cases end the path with a pause.
  MakeLeadOutRecord(path, close, originX, originY);
  close.m_byEnd = 1;
  close.m_byPause = 1;
  close.m_byZero = 0;
  ar.Write(&close, sizeof close);
  return ++counter;
}

bool MakeLeadInRecord(const CAcDbPath4Axis& path, tagTskLine4AxisRecord& rec, double originX, double originY) {
  // The z values of the start points are used as stored, while the node records are given 0 and
  // the height.
  return MakeLeadRecord(path, path.m_ptStartLower, path.m_ptStartUpper, rec, originX, originY);
}

bool MakeLeadOutRecord(const CAcDbPath4Axis& path, tagTskLine4AxisRecord& rec, double originX, double originY) {
  return MakeLeadRecord(path, path.m_ptEndLower, path.m_ptEndUpper, rec, originX, originY);
}

/*
 * Keeps the generated pass tracks of one multi-pass cut and hands drawing, picking, line
 * enumeration and task output on to them in list order. The entity owns its tracks: they are
 * deleted on destruction and before a load, and a copy gets its own clones. Parameters and pass
 * records travel as raw bytes in one fixed record, followed by two points and the tracks, and
 * loading must read them in that same order. The source path is neither filed nor copied, so a
 * clone or a newly loaded entity has none until SetSource is called.
 */
#include "standalone/path/AcDbPathNTimes.h"

#include <cstring>
#include <memory>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"

IMPLEMENT_SERIAL(CAcDbPathNTimes, CAcDbCurve, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kLightRed = 0x8080FF;

// The point is written as the fixed-size image that PutImage builds, not as the object's own
// memory; GetPoint must read the same size back.
void PutPoint(CArchive& ar, const CAcGePoint2d& p) {
  BYTE image[kAcGePointImageSize];
  p.PutImage(image, kAcGeLivePointTypeWord);
  ar.Write(image, sizeof image);
}

void GetPoint(CArchive& ar, CAcGePoint2d& p) {
  BYTE image[kAcGePointImageSize];
  acge::ReadBlock(ar, image, sizeof image);
  p.GetImage(image);
}
}  // namespace

CAcDbPathNTimes::CAcDbPathNTimes()
    : m_GY_nTimes(0), m_GY_bPauseBeforeTaiJie(0), m_GY_bPauseAfterTaiJie(0), m_GY_doTaiJie(0.0), m_GY_nOffsetType(0),
      m_GY_doOffset(0.0), m_GY_bTaiJieIsOnTop(0), m_GY_bIsNeiKong(0), m_pSourcePath(nullptr),
      m_pSourceCurve(nullptr), m_tracks(10) {
  for (CTrackParam& p : m_GY_oTrackParam) NcResetPassRecord(p);
  // The drawing's window and crossing selection ask the path library how these paths meet an edge.
  AcDbSetPathEdgeTest(NcPathMeetsEdge);
}

CAcDbPathNTimes::CAcDbPathNTimes(const CAcDbPathNTimes& o)
    : CAcDbCurve(o), m_GY_nTimes(o.m_GY_nTimes), m_GY_bPauseBeforeTaiJie(o.m_GY_bPauseBeforeTaiJie),
      m_GY_bPauseAfterTaiJie(o.m_GY_bPauseAfterTaiJie), m_GY_doTaiJie(o.m_GY_doTaiJie),
      m_GY_nOffsetType(o.m_GY_nOffsetType), m_GY_doOffset(o.m_GY_doOffset), m_GY_bTaiJieIsOnTop(0),
      m_GY_bIsNeiKong(o.m_GY_bIsNeiKong), m_ptStart(o.m_ptStart), m_ptEnd(o.m_ptEnd), m_pSourcePath(nullptr),
      m_pSourceCurve(nullptr), m_tracks(10) {
  // A plain byte copy is enough only while CTrackParam holds no pointers or owning members; filing
  // the records relies on the same.
  for (int i = 0; i < kNcPathNTimesPasses; ++i)
    std::memcpy(m_GY_oTrackParam[i].Bytes(), o.m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  // Sharing the pointers instead of cloning would make both entities delete the same tracks.
  for (POSITION pos = o.m_tracks.GetHeadPosition(); pos;) m_tracks.AddTail(o.m_tracks.GetNext(pos)->Clone());
}

CAcDbPathNTimes::~CAcDbPathNTimes() { ClearTracks(); }

void CAcDbPathNTimes::ClearTracks() {
  // GetNext moves pos on before the track is deleted. The list holds bare pointers, so RemoveAll
  // drops just the nodes and the tracks have to be deleted first.
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;) delete m_tracks.GetNext(pos);
  m_tracks.RemoveAll();
}

// FindIndex walks the list, so a loop over all tracks is better done by POSITION. The path still
// owns the result, which dangles after ClearTracks or a load.
CNcTrack* CAcDbPathNTimes::GetTrack(int i) const {
  if (i < 0 || i >= GetTrackCount()) return nullptr;
  return m_tracks.GetAt(m_tracks.FindIndex(i));
}

// The contour pointer is taken once, at this call. If the path gets another contour object,
// SetSource must be called again; null clears both pointers.
void CAcDbPathNTimes::SetSource(CAcDbPath* pPath) {
  m_pSourcePath = pPath;
  m_pSourceCurve = pPath ? pPath->GetGePath() : nullptr;
}

void CAcDbPathNTimes::Serialize(CArchive& ar) {
  CAcDbCurve::Serialize(ar);
  tagNcPathNTimesRecord rec;
  if (ar.IsStoring()) {
    // The whole record goes to the archive, so the reserved bytes are zeroed first; otherwise
    // leftover stack contents would be filed.
    std::memset(&rec, 0, sizeof rec);
    rec.m_nVersion = 1;
    rec.m_GY_nTimes = m_GY_nTimes;
    rec.m_GY_bPauseBeforeTaiJie = m_GY_bPauseBeforeTaiJie;
    rec.m_GY_bPauseAfterTaiJie = m_GY_bPauseAfterTaiJie;
    rec.m_GY_doTaiJie = m_GY_doTaiJie;
    rec.m_GY_nOffsetType = m_GY_nOffsetType;
    rec.m_GY_doOffset = m_GY_doOffset;
    rec.m_GY_bIsNeiKong = m_GY_bIsNeiKong;
    for (int i = 0; i < kNcPathNTimesPasses; ++i)
      std::memcpy(rec.m_byTrackParam[i], m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
    ar.Write(&rec, sizeof rec);
    PutPoint(ar, m_ptStart);
    PutPoint(ar, m_ptEnd);
    const INT n = GetTrackCount();
    ar.Write(&n, 4);
    for (POSITION pos = m_tracks.GetHeadPosition(); pos;) m_tracks.GetNext(pos)->Serialize(ar);
    return;
  }
  // Loading replaces the tracks, so those already held are deleted before anything is read.
  ClearTracks();
  acge::ReadBlock(ar, &rec, sizeof rec);
  m_GY_nTimes = rec.m_GY_nTimes;
  m_GY_bPauseBeforeTaiJie = rec.m_GY_bPauseBeforeTaiJie;
  m_GY_bPauseAfterTaiJie = rec.m_GY_bPauseAfterTaiJie;
  m_GY_doTaiJie = rec.m_GY_doTaiJie;
  m_GY_nOffsetType = rec.m_GY_nOffsetType;
  m_GY_doOffset = rec.m_GY_doOffset;
  m_GY_bIsNeiKong = rec.m_GY_bIsNeiKong;
  for (int i = 0; i < kNcPathNTimesPasses; ++i)
    std::memcpy(m_GY_oTrackParam[i].Bytes(), rec.m_byTrackParam[i], sizeof(CTrackParam));
  GetPoint(ar, m_ptStart);
  GetPoint(ar, m_ptEnd);
  // Tracks are read one at a time and owned before the next is read, so a count beyond the data
  // meets the end of the archive and leaves nothing behind.
  const int32_t n = acge::ReadCount32(ar);
  // A zero or negative count loads no tracks.
  for (int32_t i = 0; i < n; ++i) {
    auto track = std::make_unique<CNcTrack>();
    track->Serialize(ar);
    m_tracks.AddTail(track.release());
  }
}

void CAcDbPathNTimes::WriteDxf(CStdioFile*) {}

CAcDbEntity* CAcDbPathNTimes::Clone() const { return new CAcDbPathNTimes(*this); }

void CAcDbPathNTimes::DrawCached(CNcViewport* pViewport) { Draw(pViewport); }

void CAcDbPathNTimes::Draw(CNcViewport* pViewport) {
  CDC* pDC = pViewport ? pViewport->GetDC() : nullptr;
  if (pDC == nullptr) return;
  CPen pen(m_bHighlight ? PS_DOT : PS_SOLID, 1, m_bHighlight ? kLightRed : kRed);
  CPen* pOld = pDC->SelectObject(&pen);
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;) m_tracks.GetNext(pos)->Draw(pViewport);
  // The old pen goes back before the local pen is destroyed, because a GDI object must not be
  // deleted while selected into a device context.
  pDC->SelectObject(pOld);
}

// dist is left untouched, so a caller may not read it after the 0 result.
BOOL CAcDbPathNTimes::GetDistanceTo(double, double, double&) { return 0; }

BOOL CAcDbPathNTimes::IsPointOn(const CAcGePoint2d& pt) {
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;)
    if (m_tracks.GetNext(pos)->IsPointOn(pt)) return 1;
  return 0;
}

void CAcDbPathNTimes::EnumLines(CNcLineCallback& callback, void* a, void* b) {
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;) m_tracks.GetNext(pos)->EnumLines(callback, a, b);
}

void CAcDbPathNTimes::WriteTaskHeaders(CArchive& ar, int& counter) {
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;) {
    CNcTrack* t = m_tracks.GetNext(pos);
    t->WriteTaskHeader(ar, counter);
    t->m_bLastPass = pos == nullptr ? 1 : 0;
  }
}

void CAcDbPathNTimes::WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy, int bSuppressFlags) {
  for (POSITION pos = m_tracks.GetHeadPosition(); pos;) {
    CNcTrack* t = m_tracks.GetNext(pos);
    // GetNext has already moved on, so a null pos means t is the last track: with three tracks the
    // argument is 0, 0, 1. The counter is passed by reference from track to track and is not
    // restarted here.
    t->WriteTaskSegments(ar, counter, ox, oy, pos == nullptr ? 1 : 0, bSuppressFlags);
  }
}

/*
 * Holds one pass as a list of vertices it owns, where the bulge of a vertex shapes the piece that
 * leaves it for the next one. Walk breaks the pieces into straight chords, and drawing, picking
 * and the task records all go through it, so they share the same geometry. For a task file
 * WriteTaskHeader has to run before WriteTaskSegments, because it sets the header number that each
 * move record carries.
 */
#include "standalone/path/NcTrack.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeArc2d.h"
#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/NcTaskRecords.h"

namespace {
constexpr int kHitPixels = 3;
constexpr INT kTrackFilingVersion = 1;

// The whole struct is zeroed first because Serialize writes vertices as raw bytes.
tagNcTrackVertex* NewVertex(int tag, double x, double y, double bulge) {
  auto* v = new tagNcTrackVertex;
  std::memset(v, 0, sizeof *v);
  v->m_nTag = tag;
  v->x = x;
  v->y = y;
  v->bulge = bulge;
  return v;
}

// Distance from p to the segment a-b.
double DistanceToPiece(const CAcGePoint2d& p, const CAcGePoint2d& a, const CAcGePoint2d& b) {
  return p.DistanceTo(ClosestPointOnSegment(a, b, p));
}
}  // namespace

CNcTrack::CNcTrack() : m_vertices(10), m_nHeaderRecord(0), m_bLastPass(0) {
  NcResetPassRecord(m_param);
  m_param.m_dwVersion = 1;
}

// Vertices are copied one by one because each track deletes its own. The header number and the
// last-pass mark belong to one output and start at 0 in the copy.
CNcTrack::CNcTrack(const CNcTrack& o) : m_vertices(10), m_nHeaderRecord(0), m_bLastPass(0) {
  std::memcpy(m_param.Bytes(), o.m_param.Bytes(), sizeof(CTrackParam));
  for (POSITION pos = o.m_vertices.GetHeadPosition(); pos;) {
    const tagNcTrackVertex* v = o.m_vertices.GetNext(pos);
    auto* copy = new tagNcTrackVertex;
    std::memcpy(copy, v, sizeof *copy);
    m_vertices.AddTail(copy);
  }
}

CNcTrack::~CNcTrack() { RemoveAllVertices(); }

void CNcTrack::RemoveAllVertices() {
  for (POSITION pos = m_vertices.GetHeadPosition(); pos;) delete m_vertices.GetNext(pos);
  m_vertices.RemoveAll();
}

int CNcTrack::AddVertex(int tag, double x, double y, double bulge) {
  m_vertices.AddTail(NewVertex(tag, x, y, bulge));
  return 1;
}

int CNcTrack::AddVertexAtHead(int tag, double x, double y, double bulge) {
  m_vertices.AddHead(NewVertex(tag, x, y, bulge));
  return 1;
}

int CNcTrack::GetFirstPoint(CAcGePoint2d& pt) const {
  if (m_vertices.IsEmpty()) return 0;
  const tagNcTrackVertex* v = m_vertices.GetHead();
  pt = CAcGePoint2d(v->x, v->y);
  return 1;
}

int CNcTrack::GetLastPoint(CAcGePoint2d& pt) const {
  if (m_vertices.IsEmpty()) return 0;
  const tagNcTrackVertex* v = m_vertices.GetTail();
  pt = CAcGePoint2d(v->x, v->y);
  return 1;
}

// Null outside the list, which the accessors below turn into 0 with their output untouched. Of 10
// vertices, index 3 is sought from the head, while index 8 is one step back from the tail.
const tagNcTrackVertex* CNcTrack::VertexAt(int i) const {
  const int n = GetVertexCount();
  if (i < 0 || i >= n) return nullptr;
  if (i < n / 2) return m_vertices.GetAt(m_vertices.FindIndex(i));
  // From the tail: the builder sets the bulge of the last vertex while it appends.
  POSITION pos = m_vertices.GetTailPosition();
  for (int k = n - 1; k > i; --k) m_vertices.GetPrev(pos);
  return m_vertices.GetAt(pos);
}

int CNcTrack::GetVertexPoint(int i, CAcGePoint2d& pt) const {
  const tagNcTrackVertex* v = VertexAt(i);
  if (v == nullptr) return 0;
  pt = CAcGePoint2d(v->x, v->y);
  return 1;
}

int CNcTrack::GetBulge(int i, double& bulge) const {
  const tagNcTrackVertex* v = VertexAt(i);
  if (v == nullptr) return 0;
  bulge = v->bulge;
  return 1;
}

int CNcTrack::SetBulge(int i, double bulge) {
  tagNcTrackVertex* v = const_cast<tagNcTrackVertex*>(VertexAt(i));
  if (v == nullptr) return 0;
  v->bulge = bulge;
  return 1;
}

// Files the version, the pass record, the vertex count and the vertices, in that order both ways.
// The pass record and vertices are raw memory, so changing either struct changes the format.
void CNcTrack::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const INT version = kTrackFilingVersion;
    ar.Write(&version, 4);
    ar.Write(m_param.Bytes(), sizeof(CTrackParam));
    const INT n = GetVertexCount();
    ar.Write(&n, 4);
    for (POSITION pos = m_vertices.GetHeadPosition(); pos;) ar.Write(m_vertices.GetNext(pos), sizeof(tagNcTrackVertex));
    return;
  }
  INT version = 0;
  acge::ReadBlock(ar, &version, 4);
  acge::ReadBlock(ar, m_param.Bytes(), sizeof(CTrackParam));
  RemoveAllVertices();
  // Vertices are read one at a time: a count beyond the data meets the end of the archive
  // instead of a huge allocation.
  const int32_t n = acge::ReadCount32(ar);
  for (int32_t i = 0; i < n; ++i) {
    // Read into a local first, so that a read that throws leaves no vertex allocated.
    tagNcTrackVertex v;
    acge::ReadBlock(ar, &v, sizeof v);
    auto* nv = new tagNcTrackVertex;
    std::memcpy(nv, &v, sizeof v);
    m_vertices.AddTail(nv);
  }
}

// Calls visit(i, from, to, atVertex) for each straight piece, where i is the list index of the
// vertex being walked to and is the same for all chords of one arc. Skipped vertices still count
// in i. The first vertex gets no call of its own, and fewer than two vertices give none.
template <class Visit>
void CNcTrack::Walk(Visit&& visit) const {
  POSITION pos = m_vertices.GetHeadPosition();
  if (pos == nullptr) return;
  const tagNcTrackVertex* prev = m_vertices.GetNext(pos);
  CAcGeArc2d arc;
  for (int i = 1; pos != nullptr; ++i) {
    const tagNcTrackVertex* cur = m_vertices.GetNext(pos);
    const CAcGePoint2d P(prev->x, prev->y), Q(cur->x, cur->y);
    const double bulge = prev->bulge;
    prev = cur;
    // 1. A vertex on the one before it is not visited; the next step starts from it all the same.
    if (P.DistanceTo(Q) < kNcTrackSamePoint) continue;
    CAcGePoint2d from = P;
    // 2. The chord points of an arc, each chord deviating about kNcChordDeviation from it.
    if (std::fabs(bulge) > kNcMinBulge) {
      arc.SetFromStartEndBulge(P, Q, bulge);
      const double r = arc.GetRadius();
      if (r > kNcMinChordRadius) {
        // A chord that stands off the arc by e spans the angle 2 acos(1 - e/r), and times r this
        // is the arc length per chord. If e were 0.001 and r 10, s would be about 0.283, and a
        // quarter circle of length 15.708 would give 55.5, rounded to 56 chords.
        double s = 2.0 * std::acos(1.0 - std::fabs(kNcChordDeviation / r)) * r;
        if (s < kNcMinChord) s = kNcMinChord;
        double chords = std::floor(std::fabs(arc.Sweep() * r) / s + 0.5);
        // Geometry beyond the task file's coordinate range (or not a number) is held to a count
        // no writable arc reaches.
        if (std::isnan(chords)) chords = 0.0;
        if (chords > kNcMaxChordsPerArc) chords = kNcMaxChordsPerArc;
        const int k = static_cast<int>(chords);
        // Only the inner points: k = 4 visits parameters 0.25, 0.5 and 0.75, and step 3 adds the
        // end from the vertex's own coordinates. With k of 0 or 1 the arc becomes one straight
        // piece.
        for (int j = 1; j < k; ++j) {
          CAcGePoint2d c;
          arc.GetPointAtParam(static_cast<double>(j) / static_cast<double>(k), c);
          visit(i, from, c, false);
          from = c;
        }
      }
    }
    // 3. The vertex itself.
    visit(i, from, Q, true);
  }
}

void CNcTrack::Draw(CNcViewport* pViewport) {
  if (pViewport == nullptr || pViewport->GetDC() == nullptr) return;
  Walk([&](int, const CAcGePoint2d& from, const CAcGePoint2d& to, bool) { pViewport->DrawLine(from, to); });
}

int CNcTrack::IsPointOn(const CAcGePoint2d& pt) {
  CAcDbDatabase* db = AcDbCurrentDatabase();
  CNcViewport* vp = db ? db->GetViewport() : nullptr;
  return vp ? IsPointOnInView(pt, *vp) : 0;
}

int CNcTrack::IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) const {
  if (GetVertexCount() < 2) return 0;
  double tol = 0.0;
  // The tolerance is a screen distance turned into drawing units, so picking feels the same at any
  // zoom.
  vp.PixelsToWorld(kHitPixels, tol);
  bool hit = false;
  Walk([&](int, const CAcGePoint2d& from, const CAcGePoint2d& to, bool) {
    // Walk cannot be stopped early; the flag only spares the remaining distance computations.
    if (!hit && DistanceToPiece(pt, from, to) < tol) hit = true;
  });
  return hit ? 1 : 0;
}

// Goes from vertex to vertex without Walk: bulges are ignored and coincident vertices still give a
// line, so n vertices make n - 1 calls. The line lives only during the call.
void CNcTrack::EnumLines(CNcLineCallback& callback, void* a, void* b) const {
  POSITION pos = m_vertices.GetHeadPosition();
  if (pos == nullptr) return;
  const tagNcTrackVertex* prev = m_vertices.GetNext(pos);
  while (pos != nullptr) {
    const tagNcTrackVertex* cur = m_vertices.GetNext(pos);
    CAcGeLine2d line(CAcGePoint2d(prev->x, prev->y), CAcGePoint2d(cur->x, cur->y));
    callback.OnLine(line, a, b);
    prev = cur;
  }
}

// The pass takes the current counter value as its header number and leaves the next one for the
// following pass.
void CNcTrack::WriteTaskHeader(CArchive& ar, int& counter) {
  m_nHeaderRecord = counter++;
  tagTaskPassHeader h;
  NcFillPassHeader(m_param, h);
  ar.Write(&h, sizeof h);
}

void CNcTrack::WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy, int bLastTrackOfPath,
                                 int bSuppressFlags) {
  // Each record is held back until the next one comes, so that the marks of the end of the pass
  // go on the last record written even when the last vertex itself is skipped.
  tagTaskMoveXY pending;
  bool havePending = false;
  bool first = true;
  Walk([&](int i, const CAcGePoint2d&, const CAcGePoint2d& to, bool) {
    // Writes the previous record, now known not to be the last; counter already includes it.
    if (havePending) ar.Write(&pending, sizeof pending);
    std::memset(&pending, 0, sizeof pending);
    pending.m_nVertex = i;
    pending.m_nHeader = m_nHeaderRecord;
    // Each point is rounded from its full distance to the origin, not from the point before, so
    // rounding errors do not add up along the pass.
    pending.m_nX = NcTaskMicrometres(to.x - ox);
    pending.m_nY = NcTaskMicrometres(to.y - oy);
    pending.m_byFirst = first ? 1 : 0;
    first = false;
    havePending = true;
    ++counter;
  });
  // A pass with no piece to cut writes no record and leaves counter as it was.
  if (!havePending) return;
  // When suppressed, both end marks keep the 0 from the clearing above, while the first-record
  // mark stays. Otherwise the path's last track always pauses, and other tracks follow their own
  // pass setting.
  if (!bSuppressFlags) {
    pending.m_byLastPass = m_bLastPass ? 1 : 0;
    pending.m_byPause = bLastTrackOfPath ? 1 : m_param.m_byPauseAtEnd;
  }
  ar.Write(&pending, sizeof pending);
}

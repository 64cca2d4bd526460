// CNcTrack: one cutting pass of a multi-pass path: a polyline of vertices with bulges and the
// process record of the pass. It draws and hit-tests itself, is filed inside its path and writes
// its pass header and XY move records into the task file, arcs cut into chords.
#pragma once
#include <cstddef>

#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"

class CAcGeLine2d;
class CNcViewport;

#pragma pack(push, 1)
struct tagNcTrackVertex {
  INT m_nTag;            // given by the builder, kept unchanged
  BYTE m_byReserved[4];  // zero
  double x;              // millimetres
  double y;
  double bulge;          // of the segment to the next vertex; positive: counter-clockwise
};
#pragma pack(pop)
static_assert(sizeof(tagNcTrackVertex) == 32);
static_assert(offsetof(tagNcTrackVertex, x) == 8);
static_assert(offsetof(tagNcTrackVertex, bulge) == 24);

// Receives the straight lines of a track or path one by one, with the two values the caller
// handed to EnumLines.
class CNcLineCallback {
public:
  virtual ~CNcLineCallback() = default;
  virtual void OnLine(CAcGeLine2d& line, void* a, void* b) = 0;
};

// Two vertices closer than this are one point of the walk.
constexpr double kNcTrackSamePoint = 0.001;
// Largest deviation of a chord from its arc.
constexpr double kNcChordDeviation = 0.0005;
// Shortest chord.
constexpr double kNcMinChord = 0.005;
// Arcs of this radius or less, and bulges of this size or less, are walked straight.
constexpr double kNcMinChordRadius = 0.005;
constexpr double kNcMinBulge = 0.000001;
// Most chords of one arc: an arc within the task file's coordinate range (+-2147 m) needs fewer.
constexpr double kNcMaxChordsPerArc = 100000.0;

typedef CTypedPtrList<CPtrList, tagNcTrackVertex*> CNcTrackVertexList;

class CNcTrack {
public:
  CNcTrack();
  CNcTrack(const CNcTrack& o);
  CNcTrack& operator=(const CNcTrack&) = delete;
  virtual ~CNcTrack();

  CNcTrack* Clone() const { return new CNcTrack(*this); }

  int AddVertex(int tag, double x, double y, double bulge);
  int AddVertexAtHead(int tag, double x, double y, double bulge);
  int GetVertexCount() const { return static_cast<int>(m_vertices.GetCount()); }
  int GetFirstPoint(CAcGePoint2d& pt) const;
  int GetLastPoint(CAcGePoint2d& pt) const;
  int GetVertexPoint(int i, CAcGePoint2d& pt) const;
  int GetBulge(int i, double& bulge) const;
  int SetBulge(int i, double bulge);
  // Deletes every vertex.
  void RemoveAllVertices();

  // Stored: int32 1, the pass record, int32 count, the 32-byte vertices. Loaded in the same
  // layout (the first word is ignored); a count the data cannot hold ends in the archive's error.
  void Serialize(CArchive& ar);
  // The walk as straight pieces with the pen the caller selected.
  void Draw(CNcViewport* pViewport);
  // Within 3 pixels of the walk, in the current document's viewport.
  int IsPointOn(const CAcGePoint2d& pt);
  int IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) const;
  // Every two consecutive vertices as a line (bulges ignored).
  void EnumLines(CNcLineCallback& callback, void* a, void* b) const;

  // The 512-byte pass header; the counter's value becomes the header record number.
  void WriteTaskHeader(CArchive& ar, int& counter);
  // One 20-byte move record per point walked after vertex 0; the last record written carries
  // the last-pass and pause marks unless bSuppressFlags.
  void WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy, int bLastTrackOfPath,
                         int bSuppressFlags);

  CNcTrackVertexList m_vertices;  // owned, in cutting order
  CTrackParam m_param;            // process record of the pass
  INT m_nHeaderRecord;            // set by WriteTaskHeader
  INT m_bLastPass;                // 1 on the last pass of its path

private:
  const tagNcTrackVertex* VertexAt(int i) const;

  // Walks the pass: for every vertex i >= 1 not closer than kNcTrackSamePoint to vertex i-1,
  // the chord points of its arc, then the vertex. visit(i, from, to, isVertex) gets each straight
  // piece in order; i is the vertex walked to.
  template <class Visit>
  void Walk(Visit&& visit) const;
};

// A pass name into a record's name field (GBK, at most 31 bytes, no half character).
void NcSetPassLabel(CTrackParam& p, const CString& label);

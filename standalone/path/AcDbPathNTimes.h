// CAcDbPathNTimes: the drawing entity of a multi-pass cut. For one source path it keeps the
// process group of the cut and the generated pass tracks, draws and picks itself through them and
// writes their pass headers and move records into the task file. It has no curve of its own.
#pragma once
#include <cstddef>

#include "standalone/model/AcDbEntity.h"
#include "standalone/path/NcTrack.h"

class CAcDbPath;
class CAcGePath2d;

constexpr int kNcPathNTimesPasses = 7;

// The filed process group.
#pragma pack(push, 1)
struct tagNcPathNTimesRecord {
  INT m_nVersion;              // 1; ignored when loading
  INT m_GY_nTimes;
  INT m_GY_bPauseBeforeTaiJie;
  INT m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  BYTE m_byReserved28[4];
  double m_GY_doOffset;
  INT m_GY_bIsNeiKong;
  BYTE m_byReserved44[48];
  BYTE m_byTrackParam[kNcPathNTimesPasses][sizeof(CTrackParam)];
  BYTE m_byReserved3634[6];
};
#pragma pack(pop)
static_assert(sizeof(tagNcPathNTimesRecord) == 3640);
static_assert(offsetof(tagNcPathNTimesRecord, m_GY_doTaiJie) == 16);
static_assert(offsetof(tagNcPathNTimesRecord, m_GY_nOffsetType) == 24);
static_assert(offsetof(tagNcPathNTimesRecord, m_GY_doOffset) == 32);
static_assert(offsetof(tagNcPathNTimesRecord, m_GY_bIsNeiKong) == 40);
static_assert(offsetof(tagNcPathNTimesRecord, m_byTrackParam) == 92);
static_assert(offsetof(tagNcPathNTimesRecord, m_byReserved3634) == 3634);

typedef CTypedPtrList<CPtrList, CNcTrack*> CNcTrackList;

class CAcDbPathNTimes : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbPathNTimes)
public:
  CAcDbPathNTimes();
  // The filed members, the pass records, both points and a copy of every track; no source.
  CAcDbPathNTimes(const CAcDbPathNTimes& o);
  CAcDbPathNTimes& operator=(const CAcDbPathNTimes&) = delete;
  ~CAcDbPathNTimes() override;

  // The entity header, the 3640-byte process group, start and end point images, the tracks.
  void Serialize(CArchive& ar) override;
  // Multi-pass paths are not exported.
  void WriteDxf(CStdioFile* pFile) override;
  CAcDbEntity* Clone() const override;
  void DrawCached(CNcViewport* pViewport) override;
  // Red, dotted light red while highlighted; every track.
  void Draw(CNcViewport* pViewport) override;
  // 0: a multi-pass path has no distance.
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  BOOL IsPointOn(const CAcGePoint2d& pt) override;
  CAcGeCurve2d* GetGeCurve() override { return nullptr; }
  // EnumLines of every track in order.
  virtual void EnumLines(CNcLineCallback& callback, void* a, void* b);

  // Deletes every track.
  void ClearTracks();
  // Appends a heap track, which the path owns from then on.
  void AddTrack(CNcTrack* pTrack) { m_tracks.AddTail(pTrack); }
  int GetTrackCount() const { return static_cast<int>(m_tracks.GetCount()); }
  // Null when i is not a track index.
  CNcTrack* GetTrack(int i) const;

  // The pass headers of every track; the last track gets the last-pass flag.
  void WriteTaskHeaders(CArchive& ar, int& counter);
  // The move records of every track relative to (ox, oy).
  void WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy, int bSuppressFlags);

  void SetSource(CAcDbPath* pPath);
  CAcDbPath* GetSourcePath() const { return m_pSourcePath; }
  CAcGePath2d* GetSourceCurve() const { return m_pSourceCurve; }

  INT m_GY_nTimes;
  CTrackParam m_GY_oTrackParam[kNcPathNTimesPasses];
  INT m_GY_bPauseBeforeTaiJie;
  INT m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  double m_GY_doOffset;
  INT m_GY_bTaiJieIsOnTop;  // not filed
  INT m_GY_bIsNeiKong;
  CAcGePoint2d m_ptStart;
  CAcGePoint2d m_ptEnd;     // the start point when the contour is closed

protected:
  CAcDbPath* m_pSourcePath;     // not owned
  CAcGePath2d* m_pSourceCurve;  // the source path's contour, for identity
  CNcTrackList m_tracks;        // owned, in cutting order
};

// Whether a multi-pass or taper path meets the straight edge (one of its lines crosses it).
BOOL NcPathMeetsEdge(CAcDbEntity* pPath, CAcGeLine2d& edge);

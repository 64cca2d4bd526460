// CAcDbPathConic: a path that also keeps an ordered list of synchronisation parameters along its
// contour, so that the points of an upper and a lower contour can be matched. Every
// synchronisation point, every member end and the start carry a small red numbered marker.
#pragma once
#include <vector>

#include "standalone/path/AcDbPath.h"

// One numbered marker: its number (from 1) and its contour point.
struct NcConicMarker {
  int number;
  CAcGePoint2d point;
  CAcGePoint2d next;  // the contour point a little further on, which sides the number
};

class CAcDbPathConic : public CAcDbPath {
  DECLARE_SERIAL(CAcDbPathConic)
public:
  CAcDbPathConic();
  // The path part copied, no parameters, markers shown.
  explicit CAcDbPathConic(const CAcDbPath& path);
  CAcDbPathConic(const CAcDbPathConic& o);

  // Shows the markers again, then the path and the parameters (the class library's array form).
  // A count beyond the data ends in the archive's error.
  void Serialize(CArchive& ar) override;
  // Conic paths are not exported.
  void WriteDxf(CStdioFile* pFile) override;
  CAcDbEntity* Clone() const override;
  // While the markers are shown: the path, then the markers; nothing otherwise.
  void DrawCached(CNcViewport* pViewport) override;
  void Draw(CNcViewport* pViewport) override;

  // Inserts t in order; refused below 0.001 and within 0.001 of a member end.
  void AddSyncPoint(double t);
  // Removes the stored parameter nearest to t when it lies within 3 pixels on screen (the
  // drawing's viewport, or the given one).
  void RemoveSyncPoint(double t);
  void RemoveSyncPointInView(double t, const CNcViewport& vp);
  // Members + parameters + 1.
  int GetMarkerCount() const;
  // Sum of the end parameters of members 0..i; 0 when i is no member index.
  double GetMemberEndParam(int i) const;
  // The numbered markers in order: the start, the parameters and the member ends.
  void GetMarkers(std::vector<NcConicMarker>& out);

  CArray<double, double> m_syncParams;  // ascending
  INT m_bShowMarkers;                   // markers and path drawn only while non-zero
};

// The track segments of the multi-pass builder: light-weight straight pieces and circular arcs
// that the builder offsets, trims, splits and bridges pass by pass. Start, end, tangents, trims
// and bulges are meant in the direction of travel. Never filed, never drawn by the view.
#pragma once
#include <cstddef>

#include "platform/win/types.h"

class CNcTrackLineSeg;
class CNcTrackArcSeg;

// Bridging points to insert before or after a segment: point k is (x[k], y[k]).
struct tagNcTrackBridge {
  INT m_nCount;  // 0, 1 or 2
  double x[2];
  double y[2];
};

// The builder keeps no offset arc of a radius under this: an offset by r - 0.001 towards the
// centre leaves nothing, whatever the rounding of r - d, and the arc's chord takes its place.
inline constexpr double kNcLeastOffsetRadius = 0.001 + 1e-9;

enum NcTrackSegKind { kNcSegBase = 0, kNcSegLine = 1, kNcSegArc = 2 };

class CNcTrackSeg {
public:
  virtual ~CNcTrackSeg() = default;

  // Segments come and go by the ten thousand in every run of a builder: while a
  // CNcTrackSegKeeping lives on a thread, the memory of those deleted there is kept, up to a
  // bound, for the next ones made there (also under a later one).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  // A copy with the geometry, id and tangents; bridges and the collapsed mark start empty.
  virtual CNcTrackSeg* Clone() const = 0;
  // Adds the segment, shifted 10 mm in x, to the current drawing as an entity with the id.
  virtual void AddToDrawing(INT id) const = 0;
  // Sets the collapsed mark when the segment has degenerated (it is never cleared here).
  virtual bool CheckCollapsed() = 0;
  virtual bool UpdateTangents() = 0;
  // A new segment d to the right of the travel (arcs: radius also grown by dr); null when none.
  virtual CNcTrackSeg* CreateOffset(double d, double dr) const = 0;
  virtual void GetStartPoint(double& x, double& y) const = 0;
  virtual void GetEndPoint(double& x, double& y) const = 0;
  virtual bool IsPointOn(double x, double y) const = 0;
  // Strictly nearer the end (start) point of travel than the start (end) point.
  virtual bool IsNearerEnd(double x, double y) const;
  virtual bool IsNearerStart(double x, double y) const;
  virtual double GetLength() const = 0;
  virtual void SetStartPoint(double x, double y) = 0;
  virtual void TrimStart(double s) = 0;
  virtual void SetEndPoint(double x, double y) = 0;
  virtual void TrimEnd(double s) = 0;
  virtual bool SetStartAngle(double a) = 0;
  virtual bool SetEndAngle(double a) = 0;
  // The end (start) point of travel and the bulge of running the segment forwards (backwards).
  virtual bool GetForwardVertex(double& x, double& y, double& bulge) const = 0;
  virtual bool GetBackwardVertex(double& x, double& y, double& bulge) const = 0;
  // Points where the segment's support meets the other's: a count, or -1 for coincident supports.
  virtual int IntersectWithLine(const CNcTrackLineSeg& line, double x[2], double y[2]) const = 0;
  virtual int IntersectWithArc(const CNcTrackArcSeg& arc, double x[2], double y[2]) const = 0;

  // IntersectWithLine or IntersectWithArc by the other's kind; -1 for any other kind.
  int IntersectWith(const CNcTrackSeg& other, double x[2], double y[2]) const;

  INT m_nId = 0;           // contour element the segment came from
  const INT m_nKind;       // NcTrackSegKind
  double m_doStartTanX = 1.0, m_doStartTanY = 0.0;
  double m_doEndTanX = 1.0, m_doEndTanY = 0.0;
  tagNcTrackBridge m_startBridge{};
  tagNcTrackBridge m_endBridge{};
  bool m_bCollapsed = false;

protected:
  explicit CNcTrackSeg(INT kind) : m_nKind(kind) {}
  // Copies id, kind and tangents; the bridges start empty and the collapsed mark clear.
  CNcTrackSeg(const CNcTrackSeg& o);
};

// While one lives, segments made and deleted on its thread use and keep the thread's kept memory.
class CNcTrackSegKeeping {
public:
  CNcTrackSegKeeping();
  ~CNcTrackSegKeeping();
  CNcTrackSegKeeping(const CNcTrackSegKeeping&) = delete;
  CNcTrackSegKeeping& operator=(const CNcTrackSegKeeping&) = delete;
};

class CNcTrackLineSeg : public CNcTrackSeg {
public:
  CNcTrackLineSeg() : CNcTrackSeg(kNcSegLine) {}
  // From the start point to the end point; the tangents follow the direction.
  CNcTrackLineSeg(double x0, double y0, double x1, double y1);

  CNcTrackSeg* Clone() const override;
  void AddToDrawing(INT id) const override;
  bool CheckCollapsed() override;
  bool UpdateTangents() override { return true; }
  CNcTrackSeg* CreateOffset(double d, double dr) const override;
  void GetStartPoint(double& x, double& y) const override;
  void GetEndPoint(double& x, double& y) const override;
  bool IsPointOn(double x, double y) const override;
  double GetLength() const override { return m_doLength; }
  // Keeps the end point; collapsed when the new start lies beyond it.
  void SetStartPoint(double x, double y) override;
  void TrimStart(double s) override;
  // Keeps the start point; collapsed when the new end lies behind it; length at least 0.0001.
  void SetEndPoint(double x, double y) override;
  void TrimEnd(double s) override;
  bool SetStartAngle(double) override { return false; }
  bool SetEndAngle(double) override { return false; }
  bool GetForwardVertex(double& x, double& y, double& bulge) const override;
  bool GetBackwardVertex(double& x, double& y, double& bulge) const override;
  int IntersectWithLine(const CNcTrackLineSeg& line, double x[2], double y[2]) const override;
  int IntersectWithArc(const CNcTrackArcSeg& arc, double x[2], double y[2]) const override;

  // Sets both tangents to the direction.
  void SetTangentsFromDirection();

  double m_doX = 0.0, m_doY = 0.0;        // start point
  double m_doDirX = 1.0, m_doDirY = 0.0;  // unit direction
  double m_doLength = 0.0;                // negative: the end was moved behind the start
};

class CNcTrackArcSeg : public CNcTrackSeg {
public:
  CNcTrackArcSeg() : CNcTrackSeg(kNcSegArc) {}

  CNcTrackSeg* Clone() const override;
  void AddToDrawing(INT id) const override;
  // Also brings the angles back to a0 <= a1 (a0 lowered by 2 pi where needed).
  bool CheckCollapsed() override;
  bool UpdateTangents() override;
  CNcTrackSeg* CreateOffset(double d, double dr) const override;
  // The radius of the offset d to the right (grown by dr): negative where the offset runs past
  // the centre; under kNcLeastOffsetRadius CreateOffset keeps none.
  double OffsetRadius(double d, double dr) const { return dr + (m_bCCW ? m_doRadius + d : m_doRadius - d); }
  void GetStartPoint(double& x, double& y) const override;
  void GetEndPoint(double& x, double& y) const override;
  bool IsPointOn(double x, double y) const override;
  double GetLength() const override { return (m_doA1 - m_doA0) * m_doRadius; }
  void SetStartPoint(double x, double y) override;
  void TrimStart(double s) override;
  void SetEndPoint(double x, double y) override;
  void TrimEnd(double s) override;
  bool SetStartAngle(double a) override;
  bool SetEndAngle(double a) override;
  bool GetForwardVertex(double& x, double& y, double& bulge) const override;
  bool GetBackwardVertex(double& x, double& y, double& bulge) const override;
  int IntersectWithLine(const CNcTrackLineSeg&, double[2], double[2]) const override { return 0; }
  // The two full circles.
  int IntersectWithArc(const CNcTrackArcSeg& arc, double x[2], double y[2]) const override;

  void GetMidPoint(double& x, double& y) const;
  // The arc through three points, from p1 to p3; false, nothing changed, for points too close or
  // in one line.
  bool SetThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3);

  double m_doCX = 0.0, m_doCY = 0.0;
  double m_doRadius = 1.0;
  double m_doA0 = 0.0;
  double m_doA1 = 3.14159265358979323846;
  INT m_bCCW = 1;  // 1 counter-clockwise (a0 to a1), 0 clockwise (a1 down to a0)

private:
  void PointAt(double a, double& x, double& y) const;
  // The bulge of running the arc forwards; false when the chord is too short.
  bool ForwardBulge(double& bulge) const;
};

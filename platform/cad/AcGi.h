// World drawing: what an entity draws through (geometry and traits), and a recorder that keeps
// every primitive with the colour and layer in force, for tests and for rendering.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/AcAdesk.h"
#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGe3d.h"
#include "platform/cad/AcRx.h"

class AcDbPolyline;
class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;

namespace AcGi {
enum RegenType { kStandardDisplay = 2, kHideOrShadeCommand = 3, kRenderCommand = 4, kForExplode = 5,
                 kSaveWorldDrawForProxy = 6 };
enum ArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };
}  // namespace AcGi

// Anything that draws itself; database objects are drawables.
class AcGiDrawable : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcGiDrawable);

 public:
  // True when the drawing is complete without a viewport-dependent part.
  virtual bool worldDraw(AcGiWorldDraw* wd) { return true; }
  virtual void viewportDraw(AcGiViewportDraw*) {}
  // Traits the drawable sets before it draws; none here.
  virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits*) { return 0; }
};

class AcGiSubEntityTraits {
 public:
  virtual ~AcGiSubEntityTraits() = default;
  virtual void setColor(Adesk::UInt16 colorIndex) = 0;
  virtual Adesk::UInt16 color() const = 0;
  virtual void setLayer(AcDbObjectId layerId) = 0;
  virtual AcDbObjectId layerId() const = 0;
  virtual void setSelectionMarker(int marker) { (void)marker; }
};

class AcGiWorldGeometry {
 public:
  virtual ~AcGiWorldGeometry() = default;
  virtual bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) = 0;
  virtual bool circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
  // An arc from startVector about normal (counter-clockwise) through sweepAngle.
  virtual bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                           const AcGeVector3d& startVector, double sweepAngle,
                           AcGi::ArcType arcType = AcGi::kAcGiArcSimple) = 0;
  virtual bool circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                           AcGi::ArcType arcType = AcGi::kAcGiArcSimple);
  virtual bool polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                        const AcGeVector3d* pNormal = nullptr, int lBaseSubEntMarker = -1) = 0;
  virtual bool polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) = 0;
  virtual bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                    double height, double width, double oblique, const char* pMsg) = 0;
  virtual bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                    const char* pMsg, int length, bool raw);
  // A lightweight polyline, segment by segment.
  virtual bool pline(const AcDbPolyline& pline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0);
  virtual bool xline(const AcGePoint3d& p1, const AcGePoint3d& p2) = 0;
  virtual bool ray(const AcGePoint3d& p1, const AcGePoint3d& p2) = 0;
  // Draws another drawable (its own traits apply while it draws). Like every geometry call it
  // answers true only when drawing was aborted.
  virtual bool draw(AcGiDrawable* drawable) = 0;
};

class AcGiWorldDraw {
 public:
  virtual ~AcGiWorldDraw() = default;
  virtual AcGi::RegenType regenType() const = 0;
  virtual bool regenAbort() const { return false; }
  virtual bool isDragging() const = 0;
  virtual AcGiWorldGeometry& geometry() const = 0;
  virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
  virtual AcGiWorldGeometry* rawGeometry() const { return &geometry(); }
  virtual double deviation(int, const AcGePoint3d&) const { return 0.0; }
  virtual Adesk::UInt32 numberOfIsolines() const { return 4; }
};

// One primitive as drawn.
struct KesGiPrimitive {
  enum Kind { kPolyline, kPolygon, kCircle, kArc, kText, kXline, kRay };
  Kind kind = kPolyline;
  Adesk::UInt16 color = 256;
  AcDbObjectId layerId;
  std::vector<AcGePoint3d> points;  // polyline/polygon vertices; xline/ray: two points
  AcGePoint3d center;               // circle, arc; text position
  double radius = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeVector3d startVector;         // arc start direction; text direction
  double sweep = 0.0;               // arc sweep (radians, counter-clockwise about normal)
  double height = 0.0, widthFactor = 1.0, oblique = 0.0;
  std::string text;
  // Points along the primitive, at most maxChord apart for curves (end points included).
  std::vector<AcGePoint3d> sample(double maxChord = 0.1) const;
};

// Records everything drawn through it.
class KesGiRecorder : public AcGiWorldDraw, private AcGiWorldGeometry, private AcGiSubEntityTraits {
 public:
  explicit KesGiRecorder(AcGi::RegenType regen = AcGi::kStandardDisplay, bool dragging = false);

  const std::vector<KesGiPrimitive>& primitives() const { return m_prims; }
  void clear() { m_prims.clear(); }
  // Draws a drawable with the traits of an entity (colour, layer) set first.
  bool drawEntity(AcGiDrawable* drawable);

  AcGi::RegenType regenType() const override { return m_regen; }
  bool isDragging() const override { return m_dragging; }
  AcGiWorldGeometry& geometry() const override { return const_cast<KesGiRecorder&>(*this); }
  AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<KesGiRecorder&>(*this); }

 private:
  bool circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) override;
  bool circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                   const AcGeVector3d& startVector, double sweepAngle, AcGi::ArcType arcType) override;
  bool polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList, const AcGeVector3d* pNormal,
                int lBaseSubEntMarker) override;
  bool polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) override;
  bool text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction, double height,
            double width, double oblique, const char* pMsg) override;
  using AcGiWorldGeometry::circle;
  using AcGiWorldGeometry::circularArc;
  using AcGiWorldGeometry::text;
  bool xline(const AcGePoint3d& p1, const AcGePoint3d& p2) override;
  bool ray(const AcGePoint3d& p1, const AcGePoint3d& p2) override;
  bool draw(AcGiDrawable* drawable) override;

  void setColor(Adesk::UInt16 c) override { m_color = c; }
  Adesk::UInt16 color() const override { return m_color; }
  void setLayer(AcDbObjectId id) override { m_layer = id; }
  AcDbObjectId layerId() const override { return m_layer; }

  KesGiPrimitive start(KesGiPrimitive::Kind kind) const;

  std::vector<KesGiPrimitive> m_prims;
  AcGi::RegenType m_regen;
  bool m_dragging;
  Adesk::UInt16 m_color = 256;
  AcDbObjectId m_layer;
};

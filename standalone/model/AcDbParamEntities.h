// The special-curve entities: the six parametric curves, plus the spline and the point-list
// entity that are only ever read from files.
#pragma once
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/AcDbScreenCache.h"
#include "standalone/model/AcGeParamCurves.h"
#include "standalone/model/AcGeSpline2d.h"

// Shared behaviour of the entities around a parametric curve: the 51-sample screen cache.
class CAcDbSampledCurve : public CAcDbCurve {
  DECLARE_DYNAMIC(CAcDbSampledCurve)
public:
  void OffsetScreenCache(int dx, int dy) override;
  void UpdateScreenCache(CNcViewport* pViewport) override;
  // The cached runs with the selected pen, each with a white last pixel; nothing while highlighted.
  void DrawCached(CNcViewport* pViewport) override;
  // With the entity's pen: the cache rebuilt and drawn without white last pixels.
  void Draw(CNcViewport* pViewport) override;
  // The curve's length; the two coordinates are not used.
  virtual double GetCurveLength(double x, double y);

  const CAcDbScreenCache& GetScreenCache() const { return m_cache; }

protected:
  CAcDbSampledCurve() = default;
  CAcDbSampledCurve(const CAcDbSampledCurve& o) : CAcDbCurve(o) {}
  // The 51-sample drawing with the selected pen.
  void DrawSampled(CNcViewport* pViewport);

  CAcDbScreenCache m_cache;
};

// One parametric entity class: its curve, filed after the header, and its own operations.
#define KES_DECLARE_PARAM_ENTITY(Entity, Curve, ...)                 \
  class Entity : public CAcDbSampledCurve {                          \
    DECLARE_SERIAL(Entity)                                           \
  public:                                                            \
    Entity() = default;                                              \
    Entity(const Entity& o) : CAcDbSampledCurve(o), m_curve(o.m_curve) {} \
    void Serialize(CArchive& ar) override;                           \
    CAcDbEntity* Clone() const override { return new Entity(*this); } \
    CAcGeCurve2d* GetGeCurve() override { return &m_curve; }         \
    __VA_ARGS__                                                      \
    Curve& GetCurve() { return m_curve; }                            \
                                                                     \
  protected:                                                         \
    Curve m_curve;                                                   \
  };

KES_DECLARE_PARAM_ENTITY(CAcDbArchimedes, CAcGeParamArchimedes)
KES_DECLARE_PARAM_ENTITY(CAcDbCycloid, CAcGeParamCycloid)
KES_DECLARE_PARAM_ENTITY(CAcDbEllipse, CAcGeParamEllipse,
                         void SetGeEllipse(const CAcGeParamEllipse& c) { m_curve = c; })
KES_DECLARE_PARAM_ENTITY(CAcDbHyperbola, CAcGeParamHyperbola,
                         void SetGeHyperbola(const CAcGeParamHyperbola& c) { m_curve = c; })
KES_DECLARE_PARAM_ENTITY(CAcDbInvolute, CAcGeParamInvolute,
                         void SetGeInvolute(const CAcGeParamInvolute& c) { m_curve = c; })
#undef KES_DECLARE_PARAM_ENTITY

// The parabola draws its cache with a pen of its own, also while highlighted.
class CAcDbParabola : public CAcDbSampledCurve {
  DECLARE_SERIAL(CAcDbParabola)
public:
  CAcDbParabola() = default;
  CAcDbParabola(const CAcDbParabola& o) : CAcDbSampledCurve(o), m_curve(o.m_curve) {}
  void Serialize(CArchive& ar) override;
  CAcDbEntity* Clone() const override { return new CAcDbParabola(*this); }
  CAcGeCurve2d* GetGeCurve() override { return &m_curve; }
  void DrawCached(CNcViewport* pViewport) override;
  void SetGeParabola(const CAcGeParamParabola& c) { m_curve = c; }
  CAcGeParamParabola& GetCurve() { return m_curve; }

protected:
  CAcGeParamParabola m_curve;
};

// The spline entity: highlighted from construction, never drawn.
class CAcDbSpline : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbSpline)
public:
  CAcDbSpline();
  CAcDbSpline(const CAcDbSpline& o);
  void Serialize(CArchive& ar) override;
  CAcDbEntity* Clone() const override;
  CAcGeCurve2d* GetGeCurve() override { return &m_spline; }
  virtual double GetCurveLength(double x, double y);
  CAcGeSpline2d& GetSpline() { return m_spline; }

protected:
  CAcGeSpline2d m_spline;
};

// The point-list entity: the header alone; it holds no curve, so it draws nothing and answers
// no query.
class CAcDbParam : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbParam)
public:
  CAcDbParam() = default;
  void Serialize(CArchive& ar) override;
};

// The splines of a DXF drawing made into polylines of lines and arcs, as the path commands take a
// picked spline: clamped, periodic, rational or with knots repeated, any spline the import loads
// either gives a polyline whose vertices are numbers or none.
#include <cmath>
#include <cstdlib>

#include "fuzz/FuzzDrawing.h"
#include "fuzz/FuzzFile.h"
#include "platform/cad/PlacedBudget.h"
#include "platform/cad/cad.h"
#include "plugin/geometry/CurveFit.h"

// The fit's time follows the polyline it makes: the spline's length, and its size against the fit's
// tolerance (a spline through a point mistyped a hundred thousand units off takes 14 000 vertices).
// A spline of 1000 control points fits in some 30 ms (release build); the import's spline of
// 20 000 takes over the fuzzer's bound under its sanitizers on its own, and stays out.
constexpr int kMostControlPoints = 1000;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kesSetPlacedBudget(2000);
  const std::string& file = kes::fuzz::WriteInputFile(data, size, ".dxf");
  AcDbDatabase db;
  std::string message;
  if (db.dxfIn(file.c_str(), &message) != Acad::eOk) return 0;
  int splines = 0;
  kes::fuzz::ForEachModelSpaceEntity(db, [&splines](AcDbEntity* ent) {
    // A few splines of up to kMostControlPoints control points.
    AcDbSpline* spline = AcDbSpline::cast(ent);
    if (spline == nullptr || spline->numControlPoints() > kMostControlPoints || splines++ >= 8) return;
    if (AcDbPolyline* pl = Trans_SplineToPline(spline)) {
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b)) std::abort();
      }
      delete pl;
    }
  });
  return 0;
}

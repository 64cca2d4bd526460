/*
 * Runs the path rules over one user selection. The search yields closed contours and small-circle
 * centres; the centres are filed once and shared by the shapes in selection order. Each shape that
 * gets a path goes to the caller's sink.
 */
#include "plugin/autoprog/AutoPathBatch.h"

#include <vector>

#include "plugin/curvetools/PickJigContour.h"

namespace {
// The selected curves of one shape open for reading while the rules look at them.
class ShapeOpenForRead {
 public:
  explicit ShapeOpenForRead(const CCurveHelper::CurveList& curves) {
    for (POSITION pos = curves.GetHeadPosition(); pos != nullptr;) {
      AcDbCurve* c = curves.GetNext(pos);
      AcDbObject* obj = nullptr;
      // Curves that are null, not in the database or refuse to open are skipped, and only opened
      // ones are closed later.
      if (c != nullptr && !c->objectId().isNull() && acdbOpenObject(obj, c->objectId(), AcDb::kForRead) == Acad::eOk)
        m_open.push_back(obj);
    }
  }
  ~ShapeOpenForRead() {
    for (AcDbObject* obj : m_open) obj->close();
  }
  ShapeOpenForRead(const ShapeOpenForRead&) = delete;
  ShapeOpenForRead& operator=(const ShapeOpenForRead&) = delete;

 private:
  std::vector<AcDbObject*> m_open;
};
}  // namespace

int RunAutoPathBatch(double rStartHole, const AutoPathRuleParams& params, const AutoPathShapeSink& make) {
  CCurveSearch search;
  search.m_doSmallCircleRadius = rStartHole;
  const int n = search.SelectAndSearch();
  if (n == 0) return 0;
  // One rules object and one filing of the start holes for the whole batch.
  const CAutoPathRules rules(params);
  CStartHoles holes(search.m_listHoleCentre);
  for (int i = 0; i < n && i < CCurveSearch::kMaxContours; ++i) {
    AutoPathShape shape;
    bool made;
    {
      // The inner scope closes the curves before the sink runs, so the command may open them for
      // writing.
      ShapeOpenForRead open(search.m_listContour[i]);
      made = rules.MakePath(search.m_listContour[i], search.m_listContourDir[i], holes, shape);
    }
    if (made) make(shape, i);
  }
  // Counts the shapes found, including those without a path.
  return n;
}

void ReportShapeTrackFailed(int index, const AcGePoint3d& cutIn) {
  acutPrintf(_T("\n第%d个图形(切入点 %.3f,%.3f)生成轨迹失败!"), index + 1, cutIn.x, cutIn.y);
}

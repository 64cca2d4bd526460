// Shared helpers of the path entity tests: filing through the host's memory filer, a path with
// something in every filed list, output capture.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/path/tests/EntityTestUtil.h"
#include "plugin/path/AcDbDrag.h"
#include "plugin/path/AcDbDuiDao.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbPath4AxisNew.h"
#include "plugin/path/AcDbPlanLine.h"
#include "plugin/path/AcDbTiaoBu.h"

// Registers the custom classes in the module's order (once per process).
inline void RegisterPathClasses() {
  CAcDbPath::rxInit();
  CAcDbPath4AxisEx::rxInit();
  CAcDbPath4AxisNew::rxInit();
  CAcDbTiaoBu::rxInit();
  CAcDbPlanLine::rxInit();
  CAcDbDrag::rxInit();
  CAcDbDuiDao::rxInit();
}

// A polyline track with n straight vertices along y = row.
inline CAcDbTrack* MakeTrack(int n, double row, int firstId) {
  CAcDbTrack* t = new CAcDbTrack;
  for (int i = 0; i < n; ++i) {
    t->m_oPolyline.addVertexAt(i, AcGePoint2d(i * 10.0, row), 0.0, -1.0, -1.0);
    t->m_arrEntId.Add(firstId + 100 * i);
  }
  return t;
}

// A path with something in every filed member and list.
CAcDbPath* MakeFullPath();
// Checks that two paths agree in every filed member.
void ExpectSameFiledContent(const CAcDbPath& a, const CAcDbPath& b);

// A taper path with every filed setting off its default, four nodes of a square frustum (lower
// square 20 x 20 at the origin, upper one 1 mm inside) and two passes with three nodes each.
CAcDbPath4AxisEx* MakeTaperPath();
// Checks that two taper paths agree in every filed member, node and pass.
void ExpectSameTaperContent(const CAcDbPath4AxisEx& a, const CAcDbPath4AxisEx& b);

// The text of a host text entity.
inline std::string TextOf(const AcDbText* text) {
  char* s = text->textString();
  std::string out = s ? s : "";
  acdbFree(s);
  return out;
}

// A newer taper path of the kind with every filed setting off its default and something in every
// filed list: a 20 x 20 square frustum (upper square 1 mm inside at height 25), its contour as the
// kind keeps it, per-pass curves, a per-edge node, a sync line, two attached paths, a pause node
// with its circles, four nodes and two passes.
CAcDbPath4AxisNew* MakeNewTaperPath(INT kind);
// Checks that two newer taper paths agree in every filed member, list, flag, record, node and pass.
void ExpectSameNewTaperContent(const CAcDbPath4AxisNew& a, const CAcDbPath4AxisNew& b);
// The curves of a list as their start and end points, in order.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CurveEnds(const CCurvePtrList& curves);
// The flags of a flag list, in order.
std::vector<bool> FlagsOf(const CBoolPtrList& flags);

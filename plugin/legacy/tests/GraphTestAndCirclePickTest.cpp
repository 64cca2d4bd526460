// The graph test entity draws its curves in colour 90 and answers true; the circle pick reports
// the selection to the debugger output whatever was picked.
#include <vector>

#include "plugin/legacy/AcDbGraphTest.h"
#include "plugin/legacy/CirclePick.h"
#include "plugin/legacy/tests/LegacyHostFixture.h"

namespace {

using GraphTestEntity = LegacyHostFixture;
using CirclePick = LegacyHostFixture;

TEST_F(GraphTestEntity, DrawsItsCurvesInColourNinety) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbCircle circle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2);
  line.setColorIndex(1);
  struct Case {
    std::vector<AcDbCurve*> curves;
  };
  const Case cases[] = {{{}}, {{&line}}, {{&line, &circle}}};
  for (const Case& c : cases) {
    auto* test = new AcDbGraphTest;
    for (AcDbCurve* curve : c.curves) test->m_lstCurve.AddTail(curve);
    KesGiRecorder rec;
    EXPECT_TRUE(test->worldDraw(&rec));
    ASSERT_EQ(c.curves.size(), rec.primitives().size());
    for (const KesGiPrimitive& p : rec.primitives()) EXPECT_EQ(90, p.color);
    if (c.curves.size() == 2) {
      EXPECT_EQ(KesGiPrimitive::kCircle, rec.primitives()[1].kind);
      EXPECT_DOUBLE_EQ(2.0, rec.primitives()[1].radius);
    }
    EXPECT_EQ(AcDbCurve::desc(), test->isA());
    delete test;  // the curves are not its own
  }
  EXPECT_EQ(1, line.colorIndex());
}

TEST_F(CirclePick, ReportsTheSelectionToTheDebuggerOutput) {
  struct Case {
    std::vector<const char*> lines;
    int mode;
    const char* length;  // the length line, or null when nothing is written
    bool picked;
  };
  const Case cases[] = {
      {{"60,50"}, 0, "\n 选择集长度:  1  ", true},
      {{"<enter>"}, 0, "\n 选择集长度:  0  ", false},  // nothing picked: still the length line
      // A line under the pick (the filter keeps circles only), then an empty window.
      {{"20,0", "25,5", "<enter>"}, 0, "\n 选择集长度:  0  ", false},
      {{"<esc>"}, 0, nullptr, false},
      {{"60,50"}, 2, nullptr, false},  // modes other than 0 do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    Close();
    Open();
    m_debug.clear();
    AddCircle(50, 50, 10);
    AddLine(0, 0, 40, 0);
    for (const char* l : c.lines) Script({l});
    legacy::Select_ByMode(c.mode);
    if (c.length) EXPECT_NE(m_debug.find(c.length), std::string::npos) << m_debug;
    else EXPECT_TRUE(m_debug.empty()) << m_debug;
    EXPECT_EQ(c.picked ? 1u : 0u, Count(m_debug, "\n 选择了 1 个圆 "));
    EXPECT_EQ(0, kes::ed::OpenSelectionSetCount());
  }
}

}  // namespace

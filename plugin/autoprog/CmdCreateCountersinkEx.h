// CCmdCreateCountersinkEx: drop-hole paths. A drop hole is cut along one contour in two parts, a
// straight part and a taper part, described by two template taper paths that the dialog edits.
// Mode 0 picks one contour (threading point, entry point, directions); mode 1 selects many shapes
// and finds every shape's threading and entry point by the shape rules (every shape an inner
// hole, small circles as start holes). Each contour gives one taper path marked as a drop hole
// whose passes cut the first part and then the other, on layer "Brennic-Helper".
#pragma once
#include "platform/cad/cad.h"
#include "plugin/autoprog/AutoPathRules.h"
#include "plugin/autoprog/ClosedShapePicks.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class CCmdCreateCountersinkEx {
 public:
  CCmdCreateCountersinkEx() = default;

  // The interactive run, or the automatic one in mode 1.
  void RunCommand();
  void RunCommand_Auto();
  // The dialog on the two templates; true on OK (false also without a template).
  bool EditParam(CAcDbPath4AxisNew* straight, CAcDbPath4AxisNew* taper);
  // One picked contour as curves at height z with their direction flags, the threading point and
  // the exit point (the threading point again for a closed contour); false when cancelled.
  bool Pick_DropHole(CCurveHelper::CurveList& curves, CCurveHelper::BoolPtrList& dirs, bool clockwise, double z,
                     AcGePoint2d& start, AcGePoint2d& exit);
  // Makes the two part paths, computes them and appends the one cut first, carrying the passes of
  // both (the lists are emptied); false when it could not be added to the drawing.
  bool Create_Path(const CAcDbPath4AxisNew* straight, const CAcDbPath4AxisNew* taper, CCurveHelper::CurveList& curves,
                   CCurveHelper::BoolPtrList& dirs);
  // Passes and path nodes of one path to the end of the other's.
  static void Move_TrackToPath(CAcDbPath4AxisNew& from, CAcDbPath4AxisNew& to);
  // Selection and one drop hole per shape; the number of shapes the selection found.
  int Create_PathAuto(CAcDbPath4AxisNew* straight, CAcDbPath4AxisNew* taper);
  // The rules' settings of the automatic run: every shape an inner hole, circles of any radius.
  AutoPathRuleParams RuleParams() const;

  // A selection of whole shapes that neither run uses: single picks keep every circle and closed
  // polyline open and highlighted; false on Esc.
  static bool SelectShapes(ShapeEntityList& shapes) {
    return PickClosedShapes("\n请选择需要批量生产落料孔的图形: < 鼠标右键或回车键 结束选择>", shapes);
  }
  // Unhighlights and closes the shapes of such a selection.
  static void ReleaseShapes(ShapeEntityList& shapes) { ReleaseClosedShapes(shapes); }
  // A shape test that nothing uses; it accepts nothing.
  static bool TestShape() { return false; }

  BYTE m_bMode = 0;
  BYTE m_bStraightFirst = 1;
  BYTE m_bPause = 1;
  double m_doR_StartHole = 0.5;
  int m_nLeadType = 1;
  BYTE m_bClockWise = 0;
};

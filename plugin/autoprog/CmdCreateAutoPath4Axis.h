// CCmdCreateAutoPath4Axis: the batch of taper paths, positive (taper type 1) or negative (2). One
// taper dialog sets the parameters of the whole batch (kept in VoskArx.INI [AutoPath4Axis_P] or
// [AutoPath4Axis_N]); every closed shape of one selection becomes a taper path of the batch's
// type with its threading and entry point by the shape rules, on layer "Brennic-Helper".
#pragma once
#include "platform/cad/cad.h"
#include "plugin/autoprog/AutoPathRules.h"
#include "plugin/autoprog/ClosedShapePicks.h"
#include "plugin/path/AcDbPath4AxisNew.h"

class CCmdCreateAutoPath4Axis {
 public:
  CCmdCreateAutoPath4Axis() = default;

  void RunCommand();
  // The section of the taper type into the template and the three command values (the template
  // keeps the command's taper type).
  void ReadAutoPath4AxisParam(CAcDbPath4AxisNew* path, double& rStartHole, int& leadType, double& leadLength) const;
  void WriteAutoPath4AxisParam(const CAcDbPath4AxisNew* path, double rStartHole, int leadType,
                               double leadLength) const;
  // The taper dialog in its batch mode; true on OK.
  bool EditParam(CAcDbPath4AxisNew* path);
  // Selection and one taper path per shape; false when nothing was selected.
  bool MakeTaperPaths(CAcDbPath4AxisNew* path);
  // One new taper path from the template and the contour (the lists are emptied); false when it
  // could not be added to the drawing. A failed track computation is named by the shape number.
  static bool CreateTaperPath(const CAcDbPath4AxisNew* tpl, CCurveHelper::CurveList& curves,
                              CCurveHelper::BoolPtrList& dirs, int index, const AcGePoint3d& cutIn);
  // The rules' settings of a batch from the template and the command values.
  AutoPathRuleParams RuleParams(const CAcDbPath4AxisNew* tpl) const;
  // "AutoPath4Axis_P" or "AutoPath4Axis_N".
  LPCTSTR Section() const;

  // A selection of whole shapes that the command does not use (it carries the drop-hole prompt):
  // single picks keep every circle and closed polyline open and highlighted; false on Esc.
  static bool SelectShapes(ShapeEntityList& shapes) {
    return PickClosedShapes("\n请选择需要批量生产落料孔的图形: < 鼠标右键或回车键 结束选择>", shapes);
  }
  // Unhighlights and closes the shapes of such a selection.
  static void ReleaseShapes(ShapeEntityList& shapes) { ReleaseClosedShapes(shapes); }

  int m_nTaperType = 1;
  double m_doR_StartHole = 0.5;
  int m_nLeadType = 0;
  double m_doLeadLength = 5.0;
};

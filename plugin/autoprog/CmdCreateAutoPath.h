// CCmdCreateAutoPath: the batch of 2-axis paths. One dialog sets the process parameters of the
// whole batch (kept in VoskArx.INI [AutoPath]); every closed shape of one selection becomes a
// path with the batch's parameters, its threading and entry point by the shape rules, its
// tracks generated, on layer "Brennic". Small circles of the selection are start holes.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/autoprog/AutoPathRules.h"
#include "plugin/autoprog/ClosedShapePicks.h"
#include "plugin/path/AcDbPath.h"

class CCmdCreateAutoPath {
 public:
  CCmdCreateAutoPath() = default;

  void RunCommand();
  // [AutoPath] into the template path and the three command values.
  static void ReadAutoPathParam(CAcDbPath* path, double& rStartHole, int& leadType, double& leadLength);
  static void WriteAutoPathParam(const CAcDbPath* path, double rStartHole, int leadType, double leadLength);
  // The whole-path dialog in its automatic mode; true on OK.
  bool EditParam(CAcDbPath* path);
  // The inner-hole flag and the compensation side that keeps the wire off the part.
  static bool SetOffsetType(CAcDbPath* path, bool clockwise, bool innerHole);
  // The batch parameters every new path takes from the template.
  static void CopyPathParam(const CAcDbPath* from, CAcDbPath* to);
  // One shape into the path by the shape rules; a start hole used is taken from the list.
  static bool MakePath(const CCurveHelper::CurveList& curves, const CCurveHelper::BoolPtrList& dirs,
                       CCurveHelper::Point3dList& holes, CAcDbPath* path, bool clockwise, bool innerHole,
                       double rStartHole, int leadType, double leadLength);
  // Appends the path to model space on layer "Brennic"; the drawing owns it afterwards.
  static bool AppendToModelSpace(CAcDbPath* path);
  // The rules' result as the path's contour, threading, entry and end point.
  static void FillPath(const AutoPathShape& shape, CAcDbPath* path);

  // A selection of whole shapes that the command does not use: single picks with the command's
  // prompt keep every circle and closed polyline open and highlighted; false on Esc.
  static bool SelectShapes(ShapeEntityList& shapes) {
    return PickClosedShapes("\n请选择需要自动编程的图形: < 鼠标右键或回车键 结束选择>", shapes);
  }
  // Unhighlights and closes the shapes of such a selection.
  static void ReleaseShapes(ShapeEntityList& shapes) { ReleaseClosedShapes(shapes); }

  double m_doR_StartHole = 0.5;
  int m_nLeadType = 1;
  double m_doLeadLength = 10.0;
};

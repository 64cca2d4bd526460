// The regeneration of a newer taper path over its builder: the library that holds the taper
// builders defines CAcDbPath4AxisNew::Calc_Track as CalcTaperTrack<its builder>.
#pragma once
#include "plugin/core/GlobalParam.h"
#include "plugin/path/AcDbPath4AxisNew.h"

// Builder: constructed on the path; Calc_Path_ConstTaper, Calc_Path_VariableTaper and
// Calc_Path_DifferentContour fill the generated data and answer true, or tell the user why not
// and answer false.
template <class Builder>
bool CalcTaperTrack(CAcDbPath4AxisNew& path) {
  path.ClearAll();
  bool ok = false;
  {
    Builder builder(&path);
    if (path.m_nTaperType == kTaperDifferentContour)
      ok = builder.Calc_Path_DifferentContour();
    else if (path.m_nTaperType == kTaperVariable)
      ok = builder.Calc_Path_VariableTaper();
    else
      ok = builder.Calc_Path_ConstTaper();
  }
  if (!ok) return false;
  if (g_pGlobalParam) path.m_bDisTipInPath = g_pGlobalParam->m_bDisTipInPath;
  path.BuildTipLabel();
  return true;
}

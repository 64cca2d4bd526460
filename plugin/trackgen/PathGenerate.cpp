// The path's own generation entry points that run the track generator.
#include "plugin/path/AcDbPath.h"
#include "plugin/trackgen/PathHelper3.h"

BOOL CAcDbPath::Calc_Track() {
  DeleteTracks();
  m_arSynPoint.RemoveAll();
  m_bTrackOK = false;
  CAcDbPathHelper3 helper(this);
  if (helper.Calc_Track()) m_bTrackOK = true;
  return m_bTrackOK ? TRUE : FALSE;
}

BOOL CAcDbPath::Find_LeadInCrossing(double& x, double& y) {
  CAcDbPathHelper3 helper(this);
  return helper.Find_LeadInCrossing(x, y) ? TRUE : FALSE;
}

BOOL CAcDbPath::Calc_TrackWithNodes() {
  DeleteTracks();
  m_bTrackOK = false;
  CAcDbPathHelper3 helper(this);
  if (helper.Calc_TrackWithNodes()) m_bTrackOK = true;
  return m_bTrackOK ? TRUE : FALSE;
}

int CAcDbPath::Check_Contour() {
  CAcDbPathHelper3 helper(this);
  helper.Trans_PathToEntList();
  return helper.Judge_IsClockWise();
}

// CCmdSelvar_SetLeadLine: gives the lead-in and the lead-out of older taper paths their own
// tracking value and speed limit. The straight run that starts the first track and the one that
// ends the last track become tracks of their own ("Lead In", "Lead Out") with those values.
#pragma once
#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/path/AcDbTrack4Axis.h"

class CCmdSelvar_SetLeadLine {
 public:
  CCmdSelvar_SetLeadLine();
  void RunCommand();

  // The straight run at the head (or tail) of src moved into run; src then starts (ends) with a
  // copy of the run's far end. False when src has fewer than 2 nodes.
  static bool SplitStraightRun(CTrack4AxisNodeList& src, CTrack4AxisNodeList& run, bool fromHead);
  // The lead-in and lead-out runs of a track list as two new tracks; false (nothing made, the
  // nodes given back) when the first or the last track has fewer than 2 nodes.
  static bool SplitLeadTracks(CTrack4AxisPtrList& tracks, CAcDbTrack4Axis*& leadIn, CAcDbTrack4Axis*& leadOut);

  int m_nVFSpeed;
  int m_nLeadLineSpeed;
  AcDbObjectIdArray m_arrPathId;

 private:
  bool SelectPaths();
  void ApplyLeadSpeed(const AcDbObjectId& id);
};

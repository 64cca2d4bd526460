// The fixed texts of the diagnostic listings, one row per text.
#pragma once

enum DebugListingText : int {
  kDlLineBreak,
  kDlEntListHeader,
  kDlTrack4AxisListHeader,
  kDlTrack4AxisNull,
  kDlTrack4AxisHeader,
  kDlTrack4AxisNode,
  kDlPathTrack4AxisListHeader,
  kDlTrack4AxisNodeListHeader,
  kDlPath4AxisNodeListHeader,
  kDlPath4AxisNode,
  kDlPoint2dListHeader,
  kDlPoint2dInList,
  kDlPoint2d,
  kDlPoint3dListHeader,
  kDlPoint3d,
  kDlDoubleListHeader,
  kDlDouble,
  kDlIntListHeader,
  kDlInt,
  kDlTrue,
  kDlFalse,
  kDlVector3dListHeader,
  kDlVector3d,
  kDlTimeWaitListHeader,
  kDlTimeWait,
  kDlSyncLineListHeader,
  kDlSyncLine,
  kDlSortNodeListHeader,
  kDlSortNode,
  kDlTextCount
};

// printf formats by DebugListingText.
extern const char* const kDebugListingFormats[kDlTextCount];

// The older send commands, reached by no command of the module: the plane sender that writes the
// task as ISO text, and two simple taper senders, one for CAcDbPath4AxisEx paths and one for the
// first taper path design. A save choice (card -1) writes the task to the chosen file; none of
// them ever uses a save choice as a card number.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CCmdSendTask {
 public:
  CCmdSendTask();
  virtual ~CCmdSendTask();
  void Run();
  // Plane paths with valid tracks; false when cancelled. A path picked twice is kept twice.
  bool SelectPaths();
  bool WriteIso(CString file);

  BYTE m_bDrubek;
  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
};

class CCmdSendTaskPath4AxisEx {
 public:
  void Run();
  // Exactly CAcDbPath4AxisEx entities; false when cancelled or nothing was picked.
  bool SelectPaths();
  bool WriteTsk(CString file);

  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
};

class CCmdSendTaskPath4Axis {
 public:
  void Run();
  // Exactly CAcDbPath4Axis entities; false when cancelled or nothing was picked.
  bool SelectPaths();
  bool WriteTsk(CString file);

  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
};

// CCmdSendTask4Axis: the taper send-task command (WST4Axis). Taper paths and plane paths are
// picked in one loop and written in pick order as one task of XYUV records; the task goes to the
// chosen card's controller (started with the taper option) or to a task file of the user's
// choosing. A taper task has no 3B form: that choice is refused.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CCmdSendTask4Axis {
 public:
  CCmdSendTask4Axis();
  ~CCmdSendTask4Axis();

  void Run();
  // Empties the picked paths and runs the pick loop; true when it ended without cancel and at
  // least one path was picked. A path picked twice is kept twice.
  bool SelectPaths();
  bool WriteTsk(CString file);
  void WriteHF3BitIni();

  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
  INT m_bMode;
  INT m_bNoPauseAtTiaoBu;  // kept from the card dialog, used nowhere
  double m_doLimitSpeed;
};

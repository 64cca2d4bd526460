// CCmdSendTaskMotor5: the five-motor send-task command (WST5). Plane paths are picked one by one;
// before every path after the first the user enters the rotary step that leads to it. The task
// runs every path from its own threading point; the rotary steps go into the .pa5 file beside it.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CAcDbPath;

class CCmdSendTaskMotor5 {
 public:
  CCmdSendTaskMotor5();
  virtual ~CCmdSendTaskMotor5();

  void Run();
  // The pick loop; false when it was cancelled. A path picked twice is accepted twice.
  bool SelectPaths();
  // The task file and its .pa5 beside it; true when both were written.
  bool WriteTsk(CString file);
  bool Write3B(CString file);

  BYTE m_bDrubek;
  INT m_bMode;
  CArray<AcDbObjectId, AcDbObjectId> m_arrPathId;
  CArray<double, double> m_arrStepLength;
  CArray<double, double> m_arrStepSpeed;
  CArray<INT, INT> m_arrStepPos;
  INT m_nCard;

 private:
  CAcDbPath* OpenPath(int index);
  void OpenAll(CArray<CAcDbPath*, CAcDbPath*>& paths);
};

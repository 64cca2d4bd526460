// The send-task commands: SENDCUTTASK (wire paths as NC code text through the NC writer),
// SENDPATH4AXIS (taper paths, XYUV task), SENDCUTTASKNTIMES (multi-pass paths, XY task) and
// SENDCUTTASKConic (bottom and top conic paths into the conic preview; it writes nothing).
#pragma once
#include <vector>

#include "standalone/commands/output/NcSendCommand.h"
#include "standalone/commands/path/NcSendPanels.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"

class CAcDbPath;
class CAcDbPath4AxisEx;
class CAcDbPathConic;
class CAcDbPathNTimes;

class CNcCmdSendCutTask : public CNcSendCommand, public CNcSelectPathOwner {
public:
  CNcCmdSendCutTask(CNcDoc* pDocument, CNcCommandView* pView);
  // Destroys the panel; the writer clears the highlight of every listed path.
  ~CNcCmdSendCutTask() override;

  // The card dialog; on a choice the select-path panel opens. 0 on Cancel.
  int Start() override;
  // The wire path under the click takes the current join mode as its join flag and is listed,
  // or taken off the list when it was listed already.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // Red join lines from each listed path's end (its start when closed) to the next one's start:
  // dotted when the next one pauses, solid when it follows directly.
  void Draw(CDC* pDC) override;
  // Writes the listed paths as NC code into the task file and hands it over; nothing for an
  // empty list.
  virtual void SendTask();

  void SetJoinMode(int mode) override;
  void SendFromPanel(int merge) override;
  void CancelFromPanel() override { OnCancel(); }
  CWnd* CommandLineWindow() override { return view ? view->CommandLine() : nullptr; }

  CNcIsoTemplate isoTemplate;
  CNcNcWriter writer;
  CNcDlgSelectPath panel;
};

class CNcCmdSendPath4Axis : public CNcSendCommand {
public:
  CNcCmdSendPath4Axis(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdSendPath4Axis() override;

  int Start() override { return ChooseCard(); }
  // The taper path under the click is listed, or taken off the list when it was listed already.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void Draw(CDC* pDC) override;
  // Writes and hands over the task; the command ends once the task is with the controller.
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  std::vector<CAcDbPath4AxisEx*> paths;  // not owned, in cutting order
};

class CNcCmdSendCutTaskNTimes : public CNcSendCommand {
public:
  CNcCmdSendCutTaskNTimes(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdSendCutTaskNTimes() override;

  int Start() override { return ChooseCard(); }
  // The multi-pass path under the click is listed unless it is listed already.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // Sends, then ends.
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  // Writes the task file and hands it over; nothing for an empty list.
  void SendTask();

  std::vector<CAcDbPathNTimes*> paths;  // not owned, in cutting order
};

class CNcCmdSendCutTaskConic : public CNcSendCommand, public CNcSendTaperOwner {
public:
  CNcCmdSendCutTaskConic(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdSendCutTaskConic() override;

  // Opens the send-taper panel.
  int Start() override;
  // The conic path under the click goes to the preview as the surface the panel asks for; when
  // the preview takes it, the panel asks for the other surface next.
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // No task output belongs to this command.
  virtual void SendTask() {}

  void SetWorkpieceHeight(double height) override;
  void SendFromPanel() override;
  void CancelFromPanel() override { OnCancel(); }

  CNcDlgSendTaper panel;
  CAcDbPathConic* bottom = nullptr;  // not owned
  CAcDbPathConic* top = nullptr;
};

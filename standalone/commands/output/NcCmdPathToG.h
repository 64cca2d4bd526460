// PATHTOG: picked wire paths written as one NC code file (.NCG) of the user's choice. Every path
// under a click is listed or taken off the list; the right button asks for the file and writes it.
#pragma once
#include "standalone/framework/NcCommand.h"
#include "standalone/commands/path/NcSendPanels.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcNcWriter.h"

class CNcCmdPathToG : public CNcCommand {
public:
  // With a view: the kept prompt and this command's own, the folder ISO in the program folder
  // created, the join panel shown.
  CNcCmdPathToG(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdPathToG() override;

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  // With paths listed: the save dialog and the file; then the command ends as cancelled.
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  CNcIsoTemplate isoTemplate;
  CNcNcWriter writer;
  CString isoFolder;  // "<program folder>\ISO"
  CNcDlgPathJoin panel;
};

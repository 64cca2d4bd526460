// PAN: the view follows the mouse while the left button is held; no entity changes and nothing
// goes on the undo list. Any number of drags until cancelled.
#pragma once
#include "standalone/framework/NcCommand.h"

class CNcCmdPan : public CNcCommand {
public:
  CNcCmdPan(CNcDoc* pDocument, CNcCommandView* pView);
  ~CNcCmdPan() override;

  void OnMouseMove(UINT nFlags, int x, int y) override;
  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnLButtonUp(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;

  POINT lastPixel{0, 0};     // where the view was last shifted
  POINT currentPixel{0, 0};  // the newest mouse pixel of the drag
};

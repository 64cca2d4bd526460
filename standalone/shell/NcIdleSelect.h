// The selection while no command runs: a click highlights the first entity under it, a double
// click also opens the entity's edit dialog.
#pragma once
#include "platform/mfc/ui/ui.h"

class CAcDbEntity;
class CNcView;

class CNcIdleSelect {
public:
  explicit CNcIdleSelect(CNcView* pView) : view(pView) {}
  virtual ~CNcIdleSelect() = default;
  virtual void OnLButtonDown(UINT flags, int x, int y);
  virtual void OnLButtonDblClk(UINT flags, int x, int y);
  // The highlighted entity with a dotted pen in its own colour, and its grips.
  void Draw(CDC* pDC);
  // Forgets the highlighted entity (its flag is reset while it still belongs to the drawing).
  void Clear();

  CAcDbEntity* highlighted = nullptr;  // not owned

private:
  // Highlights the first entity within 3 pixels of the pixel; FALSE on empty space.
  BOOL Pick(int x, int y);
  CNcView* view;
};

// CNcViewCursor: the view's cursor shape by mode and the last mouse position with its world
// point. CNcOrthoConstraint: the ortho rule that makes a rubber line horizontal or vertical.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/model/AcGePoint2d.h"

class CNcViewport;

class CNcViewCursor {
public:
  static constexpr int kCursorCount = 30;
  // The program's cursor resources, by the slot they take.
  enum Slot { kArrow, kIcon170, kIcon172, kIcon189, kIcon190, kIcon193, kIcon194 };

  CNcViewCursor() = default;
  ~CNcViewCursor();
  CNcViewCursor(const CNcViewCursor&) = delete;
  CNcViewCursor& operator=(const CNcViewCursor&) = delete;

  // The standard arrow and the icons 170, 172, 189, 190, 193, 194 (once; at the view's first update).
  void LoadCursors();
  // Returns the previous mode.
  int SetMode(int newMode);
  int GetMode() const { return mode; }
  // Sets the cursor of the mode: 0 the arrow, 1 icon 172, 2 icon 193, 3 icon 194, 5 icon 189,
  // 6 icon 190, 8-10 icon 170; any other mode leaves the cursor as it is.
  void ApplyCursor();
  // Stores the pixel and its world point (nothing without a viewport).
  void TrackMouse(const CNcViewport* pViewport, const POINT& pixel);
  HCURSOR GetHandle(Slot slot) const { return cursors[slot]; }

  HCURSOR cursors[kCursorCount] = {};  // owned, but the arrow (a system cursor)
  POINT pixel{0, 0};
  CAcGePoint2d world;
  INT mode = kNcDefaultCursorMode;
};

class CNcOrthoConstraint {
public:
  // With ortho on: the mouse pixel moves onto the vertical line through the base point when it is
  // at least as far from it vertically as horizontally, else onto the horizontal line.
  void Apply(int orthoOn, const CNcViewport& viewport, const CAcGePoint2d& base, POINT& mouse) const;
};

// CNcWnd3D: what the two 3D windows of taper paths share: the camera, turned to its start view
// when the window is made and sized with it, and the mouse that pans and turns the picture by
// the mode the button bar sets.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/path/NcGLCamera.h"
#include "standalone/path/NcTrack4Axis.h"

// Mouse modes of the 3D windows.
enum NcView3DMode { kNcView3DNone = 0, kNcView3DPan, kNcView3DRotateX, kNcView3DRotateY, kNcView3DRotateZ, kNcView3DFree };

// The rotation of a drag in the rotate modes: one degree per pixel moved along either axis,
// positive when the pointer moved right.
double NcDragAngle(int dx, int dy);

class CNcWnd3D : public CWnd {
public:
  CNcWnd3D();
  // The action of the current mode for a drag from the last to the current position, with a
  // repaint; mode 0 does nothing.
  void RunMouseAction();

  CPoint m_ptLast;
  CPoint m_ptCurrent;
  int m_nMode;
  CNcGLCamera m_camera;

protected:
  // The pan of a drag by (dx, dy) pixels; each window moves its picture its own way.
  virtual void PanBy(int dx, int dy) = 0;
  // The cursor the window shows: the arrow.
  virtual HCURSOR WindowCursor() const;

  DECLARE_MESSAGE_MAP()
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
};

// Lines of a 3D picture straight into the current OpenGL context.
class CNcGLLines : public CNcGLLineSink {
public:
  void Color(double r, double g, double b) override;
  void Line(double x1, double y1, double z1, double x2, double y2, double z2) override;
  void LineStipple(int factor, WORD pattern) override;
  void StippleOff() override;
};

// CNcWnd4Axis: the window of the "View 3D" dialog. It shows one taper path in 3D with the world
// axes and the axes of the rotation centre, through its camera, and turns, pans and zooms the
// picture with the mouse by the mode its button bar sets.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/path/NcGLCamera.h"

class CAcDbPath4AxisEx;

// Mouse modes of the 3D windows.
enum NcView3DMode { kNcView3DNone = 0, kNcView3DPan, kNcView3DRotateX, kNcView3DRotateY, kNcView3DRotateZ, kNcView3DFree };

// The rotation of a drag in the rotate modes: one degree per pixel moved along either axis,
// positive when the pointer moved right.
double NcDragAngle(int dx, int dy);

class CNcWnd4Axis : public CWnd {
public:
  CNcWnd4Axis();
  // The path to show (not owned), or none. Returns 1.
  int SetPath(CAcDbPath4AxisEx* pPath);
  CAcDbPath4AxisEx* GetPath() const { return m_pPath; }
  // The action of the current mode for a drag from the last to the current position.
  void RunMouseAction();

  CAcDbPath4AxisEx* m_pPath;
  CPoint m_ptLast;
  CPoint m_ptCurrent;
  int m_nMode;
  CNcGLCamera m_camera;

protected:
  DECLARE_MESSAGE_MAP()
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
};

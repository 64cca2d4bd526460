// CNcWnd4Axis: the window of the "View 3D" dialog. It shows one taper path in 3D with the world
// axes and the axes of the rotation centre, through its camera, and turns, pans and zooms the
// picture with the mouse by the mode its button bar sets.
#pragma once
#include "standalone/path/NcWnd3D.h"

class CAcDbPath4AxisEx;

class CNcWnd4Axis : public CNcWnd3D {
public:
  CNcWnd4Axis();
  // The path to show (not owned), or none. Returns 1.
  int SetPath(CAcDbPath4AxisEx* pPath);
  CAcDbPath4AxisEx* GetPath() const { return m_pPath; }

  CAcDbPath4AxisEx* m_pPath;

protected:
  void PanBy(int dx, int dy) override { m_camera.PanPixels(dx, dy); }

  DECLARE_MESSAGE_MAP()
  afx_msg void OnPaint();
};

// CCmdSettingPath: _VoskSettingPath (WSP). One picked path's cutting parameters edited again in
// the dialog that fits the machine; on OK its tracks are generated again (under OEM skin 2 the
// compensation side follows the contour's winding), and the drawing is regenerated either way.
#pragma once
#include "plugin/path/AcDbPath.h"

class CCmdSettingPath {
 public:
  CCmdSettingPath() = default;
  CCmdSettingPath(const CCmdSettingPath&) = delete;
  CCmdSettingPath& operator=(const CCmdSettingPath&) = delete;

  void Run();
  // The pick loop: true with a path held open for writing and highlighted; false on cancel.
  bool SelectPath();
  // Keeps the entity when it is exactly a path.
  bool TakePath(const AcDbObjectId& id);

  // The dialog a path is edited in, by the switches of the machine.
  enum class Editor { Mursel, ThreeBitSkin2, ThreeBit, PerCut };
  static Editor ChooseEditor(int murselHf, DWORD oemSkin, bool path3Bit);
  // The template by the settings' language; 0 for the dialog whose template is fixed inside it.
  static UINT TemplateOf(Editor editor);

  CAcDbPath* m_pPath = nullptr;

 private:
  // Runs the dialog on the held path; true on OK, with the 3-bit dialog's open-shape choice.
  bool RunDialog(Editor editor, bool& openShape);
};

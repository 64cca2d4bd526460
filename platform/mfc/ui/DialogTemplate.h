// Dialog templates as data: per template id the dialog's caption and size and its controls (id,
// kind, caption, style, rectangle in dialog units where known). System code registers its
// templates as tables; CDialog creates its controls from them.
#pragma once
#include <cstddef>
#include "platform/mfc/ui/winuser.h"

namespace kes::ui {

enum class DlgItemKind : uint8_t {
  PushButton,       // BS_PUSHBUTTON
  DefPushButton,    // BS_DEFPUSHBUTTON (what Enter presses)
  CheckBox,         // BS_CHECKBOX (the program toggles it)
  AutoCheckBox,     // BS_AUTOCHECKBOX
  RadioButton,      // BS_RADIOBUTTON
  AutoRadioButton,  // BS_AUTORADIOBUTTON; WS_GROUP on the first of a group
  GroupBox,         // BS_GROUPBOX
  Label,            // static text, left aligned
  LabelRight,       // static text, right aligned
  LabelCenter,      // static text, centred
  Picture,          // static frame or bitmap
  Edit,             // single-line edit (ES_MULTILINE, ES_READONLY ... through style)
  DropList,         // combo box, CBS_DROPDOWNLIST
  DropDown,         // combo box, CBS_DROPDOWN (editable)
  ListBox,          // list box with LBS_NOTIFY
  ListCtrl,         // list view, report view
  TreeCtrl,         // tree view
  TabCtrl,          // tab control
  Spin,             // up-down control
  Slider,           // trackbar
  Progress,         // progress bar
  RichEdit,         // rich-edit control, multi-line
};

struct DlgItemTemplate {
  int id;                // IDC_STATIC (-1) for labels nobody addresses
  DlgItemKind kind;
  const char* caption;   // text on or of the control (nullptr: none)
  DWORD style;           // extra styles added to the kind's own (WS_DISABLED, WS_GROUP, ES_READONLY ...);
                         // a style holding WS_CHILD is taken as the complete style instead
  short x, y, cx, cy;    // dialog units; all 0 means "not known" (laid out one under another)
  const char* items;     // initial items of combo and list boxes, separated by '\n' (nullptr: none)
};

struct DlgTemplate {
  UINT id;
  const char* caption;
  short cx, cy;                  // dialog units; 0 = sized to fit the controls
  const DlgItemTemplate* items;
  size_t count;
  const char* font = "MS Shell Dlg";
  int pointSize = 8;
  DWORD style = 0;               // extra dialog styles
};

// Registers (or replaces) a template. The tables must outlive their use (static data).
void RegisterDialogTemplate(const DlgTemplate& t);
// Registers every template of a table.
void RegisterDialogTemplates(const DlgTemplate* t, size_t count);
// The template of this id, or nullptr.
const DlgTemplate* FindDialogTemplate(UINT id);
// The window class name and full style of a template item.
const char* ClassOfKind(DlgItemKind kind);
DWORD StyleOfItem(const DlgItemTemplate& item);
// Creates the template's controls as children of a window (a dialog or a form view).
void CreateTemplateControls(HWND parent, const DlgTemplate& t);

}  // namespace kes::ui

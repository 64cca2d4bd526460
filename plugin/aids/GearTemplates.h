// The gear and spline gear dialog templates: one row per control with its Chinese, English
// and Russian captions and its place in each language's layout (the longer English and Russian
// labels take wider columns), turned into the three language templates of each dialog; and the
// settings file both dialogs keep their sections in.
#pragma once
#include <cstddef>

#include "platform/mfc/ui/ui.h"

struct GearDlgRect {
  short x, y, cx, cy;  // dialog units
};

struct GearDlgRow {
  int id;
  kes::ui::DlgItemKind kind;
  const char* caption[3];  // Chinese, English, Russian
  DWORD style;
  GearDlgRect at[3];       // Chinese, English, Russian
  const char* items;
};

struct GearDlgForm {
  UINT id[3];              // template ids: Chinese, English (and Turkish), Russian
  const char* caption[3];
  short cx[3], cy[3];
  const GearDlgRow* rows;
  size_t count;
};

// Registers the three templates of a form (once per form).
void RegisterGearDlgForm(const GearDlgForm& form);

// The gear dialogs' settings file: VoskArx.INI in the module folder.
CString GearIniFile();
// A key of a section of that file read as text (at most 127 bytes).
CString GearIniText(const char* section, const char* key, const char* def);

extern const GearDlgForm g_formDrawGear;        // 213, 239, 272
extern const GearDlgForm g_formDrawGearSpline;  // 227, 240, 273

/*
 * Runs the base taper dialog with the mode forced to Mursel3Bit, whatever mode the caller's
 * settings hold.
 */
#include "common/params/generator/DlgCmdHS4AxisParamEx_3BitMursel.h"

namespace {
// Works on a copy, so the caller's settings stay as they are; the base constructor reads the mode
// from it.
CTaperDialogSettings InMurselMode(CTaperDialogSettings settings) {
  settings.m_mode = TaperDialogMode::Mursel3Bit;
  return settings;
}
}  // namespace

CDlgCmdHS4AxisParamEx_3BitMursel::CDlgCmdHS4AxisParamEx_3BitMursel(UINT templateId,
                                                                   const CTaperDialogSettings& settings,
                                                                   const CTextProvider& texts, CWnd* pParent)
    : CDlgCmdHS4AxisParamEx(templateId, InMurselMode(settings), texts, pParent) {}

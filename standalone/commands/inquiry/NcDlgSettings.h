// The two option dialogs of the global settings: the drawing and cutting settings (wire
// compensation, fillet and chamfer defaults, the drawing unit) and the nine running object-snap
// switches. Values reach the settings only on OK.
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/model/NcSettings.h"

// Templates (Chinese, English) and control ids.
constexpr UINT kNcSettingsDialogZh = 210, kNcSettingsDialogEn = 253;
constexpr UINT kNcOSnapDialogZh = 158, kNcOSnapDialogEn = 247;
enum : int {
  kNcSetWireOffset = 1031,
  kNcSetFilletRadius = 1032,
  kNcSetChamfer1 = 1033,
  kNcSetChamfer2 = 1034,
  kNcSetUnitMM = 1042,
  kNcSetUnitInch = 1043,
  kNcSetSaveDefault = 1054,
};

// One snap switch: its check box and the settings flag it edits (rows in the dialog's order).
struct NcOSnapRow {
  int controlId;
  NcSnapFlag flag;
};
extern const NcOSnapRow kNcOSnapRows[kNcSnapFlagCount];

// Registers the four templates (once).
void NcRegisterSettingsDialogs();

class CNcDlgSettings : public CDialog {
public:
  // The template of the text table's language; the program's settings unless others are given.
  explicit CNcDlgSettings(CWnd* pParent = nullptr, CNcSettings* pSettings = nullptr);
  void OnOK() override;

  double m_doWireOffset, m_doFilletRadius, m_doChamferDist1, m_doChamferDist2;
  int m_nUnit;          // 0 "mm", 1 "inch"
  int m_bSaveDefault;   // "Save to default."

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // A click on a unit radio: a change is confirmed by a question, any answer but Yes takes it back.
  afx_msg void OnUnit();
  DECLARE_MESSAGE_MAP()

  CNcSettings& m_settings;
};

class CNcDlgOSnap : public CDialog {
public:
  explicit CNcDlgOSnap(CWnd* pParent = nullptr, CNcSettings* pSettings = nullptr);
  void OnOK() override;

  int m_bFlag[kNcSnapFlagCount];  // by NcSnapFlag

protected:
  void DoDataExchange(CDataExchange* pDX) override;

  CNcSettings& m_settings;
};

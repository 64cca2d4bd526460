// The one-pass cutting-parameter dialogs: compensation side and value and the generator values of
// a path's first cut. CDlgHSParam shows physical values through the generator codecs;
// CDlgHSParam_Hobrek (OEM skin 50) the raw record values. Both write the path only on OK.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/path/AcDbPath.h"

// Reads what it needs of the program through the opener's settings record (the language, which
// chooses the template) and text provider (the folder of Quorlan.INI); the provider must outlive
// the dialog.
class CDlgHSParam : public CDialog {
 public:
  CDlgHSParam(const CDialogSettings& settings, const CTextProvider& texts, CWnd* pParent = nullptr);
  // The template of a language: 204 Chinese (and unknown), 249 English and Turkish, 223 Russian.
  static UINT TemplateForLanguage(DWORD languageId);

  CAcDbPath* m_pPath = nullptr;
  int m_nOffsetType = 0;
  double m_doOffset = 0.1;
  double m_doPulseWidthUs = 30.0;
  int m_nPulseInterval = 6;
  int m_nPowerTubes = 3;
  int m_nVoltage = 0;
  int m_nVFSpeed = 0;
  double m_doLimitSpeed = 200.0;
  int m_nSilkSpeed = 0;
  CComboBox m_comboPowerTubes;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  const CTextProvider& m_texts;
};

class CDlgHSParam_Hobrek : public CDialog {
 public:
  explicit CDlgHSParam_Hobrek(CWnd* pParent = nullptr);
  static UINT GetTemplateId();

  CAcDbPath* m_pPath = nullptr;
  int m_nOffsetType = 0;
  double m_doOffset = 0.1;
  int m_nSwitchCode = -1;
  int m_nPulseWidth = 0;
  int m_nPulseInterval = 7;
  int m_nChannelCode = 1;
  int m_nSilkSpeed = 0;
  int m_nVFSpeed = 0;
  double m_doLimitSpeed = 0.0;
  CComboBox m_comboSwitchCode;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
};

// The record values both dialogs set on OK besides the edited ones.
void HSParam_SetFixedRecordValues(CTrackParam& param);

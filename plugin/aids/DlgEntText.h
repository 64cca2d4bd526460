// Text to curves: a line of text in a TrueType font turned into straight segments (each
// character's outline), previewed in a pane and inserted into model space as lines.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CDlgEntText;

// The preview pane: the segments fitted into the pane, red on black, up is up.
class CDlgEntTextPreviewWnd : public CStatic {
 public:
  CDlgEntText* m_pDlg = nullptr;

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
};

class CDlgEntText : public CDialog {
  DECLARE_DYNAMIC(CDlgEntText)
 public:
  explicit CDlgEntText(UINT nIDTemplate, CWnd* pParent = nullptr);

  // The segments of the text as the fields give it (what Preview shows and Insert adds);
  // the number of segments.
  int BuildSegments(CDC* pDC);

  CDlgEntTextPreviewWnd m_wndPreview;
  CButton m_btnInsert;
  CComboBox m_cbStyle;
  CComboBox m_cbFont;
  double m_dSpacing = 2.0;
  double m_dHeight = 10.0;
  CString m_strText;
  int m_nStyle = -1;
  CStringList m_lstFaceNames;
  CArray<double, double> m_adX1, m_adY1, m_adX2, m_adY2;

  static int CALLBACK EnumTrueTypeFaceProc(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD fontType, LPARAM lParam);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPreview();
  afx_msg void OnChangeText();
  afx_msg void OnSelChangeStyle();
  afx_msg void OnSelChangeFont();
  DECLARE_MESSAGE_MAP()
};

void RegisterDlgTemplates_EntText();

// CNcDlgText: turns a line of text into straight line entities along the outlines of a TrueType
// font. Preview converts the text character by character and shows the segments; Insert adds the
// segments of the last preview to the drawing at the origin as one undo step.
#pragma once
#include <vector>

#include "platform/mfc/ui/ui.h"

class CNcCommandView;
class CNcDoc;

constexpr UINT kNcTextDialogZh = 177;
constexpr UINT kNcTextDialogEn = 256;
constexpr int kNcTextText = 1031;
constexpr int kNcTextWidth = 1034;
constexpr int kNcTextHeight = 1035;
constexpr int kNcTextSpacing = 1036;
constexpr int kNcTextFont = 1037;
constexpr int kNcTextStyle = 1038;
constexpr int kNcTextPreviewArea = 1039;
constexpr int kNcTextPreview = 1033;

class CNcDlgText : public CDialog {
public:
  CNcDlgText(UINT nIDTemplate, CNcDoc* pDocument, CNcCommandView* pView, CWnd* pParent = nullptr);
  // Lists the TrueType families, selects "Arial" (or the first), the regular style; Insert disabled.
  BOOL OnInitDialog() override;
  // The segments of the last preview into the drawing, then IDOK.
  void OnOK() override;

  // Converts the text with the current fields into the segment arrays; 0 when a field is refused.
  int BuildSegments();
  int SegmentCount() const { return static_cast<int>(m_x1.size()); }

  CString m_strText;
  double m_doSpacing = 2.0;
  double m_doHeight = 10.0;
  double m_doWidth = 10.0;
  CString m_strFace = "Arial";
  int m_nStyle = 0;
  std::vector<CString> m_fontNames;
  // The segments of the whole text, in order.
  std::vector<double> m_x1, m_y1, m_x2, m_y2;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnPreview();
  afx_msg void OnTextChanged();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()
  void DrawPreview(CDC* pDC);

  CNcDoc* document;
  CNcCommandView* view;
};

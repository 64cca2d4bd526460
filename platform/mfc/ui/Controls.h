// The standard controls: buttons, edits, statics, combo and list boxes, spin, slider, progress
// and scroll bars. Their state lives behind the window handle; the methods behave as the class
// library's (which send the control messages): setters called by code send no notification
// unless Windows sends one (SetWindowText on a single-line edit sends EN_CHANGE when the text
// changes).
#pragma once
#include <string>
#include <vector>
#include "platform/mfc/ui/Wnd.h"

class CBitmap;

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  void LimitText(int nChars = 0);
  void SetLimitText(UINT nMax) { LimitText((int)nMax); }
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  int GetLineCount() const;
  void Clear();
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  BOOL Undo() { return FALSE; }
  void LineScroll(int, int = 0) {}
  void EmptyUndoBuffer() {}
  // Pixels kept free left and right of the text (EM_SETMARGINS with both margins).
  void SetMargins(UINT nLeft, UINT nRight);
  DWORD GetMargins() const;  // left in the low word, right in the high word
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // sends nothing, as on Windows
  int AddString(LPCTSTR lpszString);
  int InsertString(int nIndex, LPCTSTR lpszString);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetLBText(int nIndex, LPTSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszString) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszString);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  BOOL GetDroppedState() const { return FALSE; }
  void ShowDropDown(BOOL = TRUE) {}
  int SetDroppedWidth(UINT nWidth) { return (int)nWidth; }
  BOOL SetEditSel(int, int) { return TRUE; }
  BOOL LimitText(int) { return TRUE; }
  int SetItemHeight(int, UINT) { return 0; }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int nSelect);  // sends nothing
  int AddString(LPCTSTR lpszItem);
  int InsertString(int nIndex, LPCTSTR lpszItem);
  int DeleteString(UINT nIndex);
  void ResetContent();
  int GetText(int nIndex, LPTSTR lpszBuffer) const;
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const;
  int FindString(int nStartAfter, LPCTSTR lpszItem) const;
  int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
  int SelectString(int nStartAfter, LPCTSTR lpszItem);
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int GetSel(int nIndex) const;
  int SetSel(int nIndex, BOOL bSelect = TRUE);
  int GetSelCount() const;
  int GetSelItems(int nMaxItems, LPINT rgIndex) const;
  int GetTopIndex() const;
  int SetTopIndex(int nIndex);
  int SetItemHeight(int, UINT) { return 0; }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  DWORD GetRange() const;
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
  int SetPos(int nPos);
  int GetPos() const;
  int SetPos32(int nPos) { return SetPos(nPos); }
  int GetPos32(LPBOOL lpbError = nullptr) const;
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  int SetBase(int nBase) { return nBase; }
};

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  void GetRange(int& nMin, int& nMax) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int nPos);
  int GetPos() const;
  void SetTicFreq(int) {}
  void ClearTics(BOOL = FALSE) {}
  int SetLineSize(int nSize);
  int GetLineSize() const;
  int SetPageSize(int nSize);
  int GetPageSize() const;
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  int SetPos(int nPos);
  int GetPos() const;
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
};

// Image lists are kept only as counts: the headless controls draw no icons.
#define ILC_MASK 0x0001u
#define ILC_COLOR 0x0000u
#define ILC_COLOR4 0x0004u
#define ILC_COLOR8 0x0008u
#define ILC_COLOR16 0x0010u
#define ILC_COLOR24 0x0018u
#define ILC_COLOR32 0x0020u
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
typedef HANDLE HIMAGELIST;

// An image list: equal-sized pictures with their transparent parts, drawn by index.
#define ILD_NORMAL 0x0000u
#define ILD_TRANSPARENT 0x0001u
class CImageList : public CObject {
 public:
  HIMAGELIST m_hImageList = nullptr;
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // Loads the bitmap resource and cuts it into images cx wide.
  BOOL Create(UINT nIDBitmap, int cx, int nGrow, COLORREF crMask);
  // The bitmap cut into images of the list's width; white mask pixels (or pixels of crMask) are
  // transparent. Returns the index of the first new image, -1 when none could be added.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  // A copy of the icon; its index, or -1.
  int Add(HICON hIcon);
  int GetImageCount() const { return (int)m_icons.size(); }
  // A new icon of the image (the caller destroys it); null for an index out of range.
  HICON ExtractIcon(int nImage) const;
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;
  BOOL DeleteImageList();
  operator HIMAGELIST() const { return m_hImageList; }
  CSize GetImageSize() const { return m_size; }

 private:
  std::vector<HICON> m_icons;
  CSize m_size{16, 16};
};

// Mouse-free helpers of the UI driver: what a user's click, typing or pick does to a control.
namespace kes::ui {
bool UserClick(HWND hwnd, std::string* why);
bool UserSetText(HWND hwnd, const std::string& text, std::string* why);
bool UserSelect(HWND hwnd, int index, std::string* why);
bool UserSelectText(HWND hwnd, const std::string& text, std::string* why);
bool UserSetCheck(HWND hwnd, bool checked, std::string* why);
}  // namespace kes::ui

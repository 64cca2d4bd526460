// DDX/DDV.
#include "platform/mfc/ui/DataExchange.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/WindowData.h"

namespace kes::ui {
// The English texts; a complaint takes the text of the language the program chose (StandardText).
const char* const kMsgParseInt = "Please enter an integer.";
const char* const kMsgParseUInt = "Please enter a positive integer.";
const char* const kMsgParseByte = "Please enter an integer between 0 and 255.";
const char* const kMsgParseReal = "Please enter a number.";
// The %1 and %2 marks are filled by FormatMessage2; they are not printf conversions.
const char* const kMsgIntRange = "Please enter an integer between %1 and %2.";
const char* const kMsgRealRange = "Please enter a number between %1 and %2.";
const char* const kMsgStringSize = "Enter no more than %1 characters.";

namespace {
const char* SkipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}
}  // namespace

// Leaves value untouched unless the whole text is accepted, so a caller can keep its old number on
// failure. The text must not be null.
bool ParseDdxInt(const char* text, long long& value, bool allowSign) {
  const char* p = SkipBlanks(text);
  char first = *p;
  // strtoll would read "-5" happily, so the sign has to be refused before the conversion.
  if (!allowSign && first == '-') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success; a stale ERANGE would refuse a
  // good number.
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  // Zero is also what strtoll gives for an empty text or for letters, so the first character
  // decides: "0" passes, "abc" and "-0" do not.
  if (v == 0 && first != '0') return false;  // nothing converted
  if (errno == ERANGE) return false;         // beyond any whole number the members hold
  // end stands just behind the last digit used: "12 " passes, "12a" and "1 2" fail.
  if (*SkipBlanks(end) != '\0') return false;
  value = v;
  return true;
}

// Follows ParseDdxInt, with the same first-character test for zero: ".5" is accepted because it is
// not zero, while ".0" is refused. Overflow needs no errno here, since strtod then returns an
// infinity, which the isfinite test catches.
bool ParseDdxFloat(const char* text, double& value) {
  const char* p = SkipBlanks(text);
  char first = *p;
  char* end = nullptr;
  double d = std::strtod(p, &end);
  if (d == 0.0 && first != '0') return false;  // nothing converted
  if (*SkipBlanks(end) != '\0') return false;
  // "nan", "inf" and numbers beyond the largest double are no numbers to the program.
  if (!std::isfinite(d)) return false;
  value = d;
  return true;
}

// "%1" and "%2" replaced by the two texts.
std::string FormatMessage2(const char* fmt, const std::string& a, const std::string& b) {
  std::string out;
  // One pass over the pattern: inserted text is not scanned again, so a "%2" inside the first
  // argument stays as it is. A '%' before any other character is copied through.
  for (const char* p = fmt; *p; ++p) {
    if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      out += p[1] == '1' ? a : b;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}
}  // namespace kes::ui

using kes::ui::FormatMessage2;

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// Each exchange function calls this first, so that Fail and DDV_MaxChars know which control they
// concern. A missing control fails the exchange with a trace line and no message box, and the
// previously prepared control stays recorded.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(kes::ui::HwndOf(m_pDlgWnd), nIDC);
  if (!h) {
    AfxTrace("data exchange: control %d does not exist in the dialog\n", nIDC);
    m_bFailed = true;
    return nullptr;
  }
  m_hWndLastControl = h;
  m_idLastControl = nIDC;
  // Cleared for each control, so Fail does not send an edit message to a button or list prepared
  // after an edit control.
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which has just cleared the flag.
  if (h) m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  // Set in both directions, while the focus is moved only when the dialog is being read.
  m_bFailed = true;
  if (!m_bSaveAndValidate || !m_hWndLastControl) return;
  ::SetFocus(m_hWndLastControl);
  // Selects the whole text, so that typing replaces the refused entry.
  if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // The earlier lockout value is kept and put back afterwards, so an exchange nested in another
  // one does not end the outer one's lockout.
  HWND saved = kes::ui::LockoutNotifications(m_hWnd);  // the controls' notifications are not handled meanwhile
  DoDataExchange(&dx);
  kes::ui::LockoutNotifications(saved);
  return !dx.m_bFailed;
}

namespace {
std::string TextOf(HWND h) {
  int n = ::GetWindowTextLength(h);
  // One extra character holds the terminator that GetWindowText writes; the resize below cuts the
  // string back to the text really received.
  std::string s(n + 1, '\0');
  ::GetWindowText(h, s.data(), n + 1);
  s.resize(std::strlen(s.c_str()));
  return s;
}

void SetText(HWND h, const char* s) { ::SetWindowText(h, s); }

// The message box comes first and the focus moves once it is closed, so the user returns to the
// control at fault.
void Fail(CDataExchange* pDX, const std::string& message) {
  AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

// Shared by the whole-number DDX_Text overloads. True means that v holds a new number for the
// member; writing to the control and failing both return false, so callers store nothing in those
// cases. lo and hi are the limits of the member's type.
bool ExchangeWholeNumber(CDataExchange* pDX, int nIDC, long long& v, bool isSigned, long long lo, long long hi,
                         const char* message) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!h) return false;
  if (pDX->m_bSaveAndValidate) {
    long long parsed = 0;
    // The range is tested before the caller narrows the number: 70000 for a short is refused here,
    // where a plain cast would have stored 4464.
    if (!kes::ui::ParseDdxInt(TextOf(h).c_str(), parsed, isSigned) || parsed < lo || parsed > hi) {
      Fail(pDX, message);
      return false;
    }
    v = parsed;
    return true;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, isSigned ? "%lld" : "%llu", v);
  SetText(h, buf);
  return false;
}

// largest: the magnitude the member can hold (a float overflows beyond FLT_MAX).
void ExchangeReal(CDataExchange* pDX, int nIDC, double& value, int precision, double largest) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) {
    double d = 0;
    // ParseDdxFloat has already refused what a double cannot hold; this adds the narrower limit of
    // a float, so 1e39 is refused for one.
    if (!kes::ui::ParseDdxFloat(TextOf(h).c_str(), d) || std::fabs(d) > largest) {
      Fail(pDX, kes::ui::StandardText(kes::ui::StdText::ParseReal));
      return;
    }
    value = d;
    return;
  }
  char buf[64];
  // The precision counts significant digits, and %g drops trailing zeros: 2.50 appears as 2.5.
  std::snprintf(buf, sizeof buf, "%.*g", precision, value);
  SetText(h, buf);
}
}  // namespace

// A macro because the return must leave the calling function. It fits functions that return void
// and name their exchange pDX.
#define KES_DDX_GUARD \
  if (pDX->m_bFailed) return

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  KES_DDX_GUARD;
  long long v = value;
  // A number the member cannot hold is no integer to it: refused, the member untouched.
  if (ExchangeWholeNumber(pDX, nIDC, v, true, INT32_MIN, INT32_MAX, kes::ui::StandardText(kes::ui::StdText::ParseInt)))
    value = (int)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  KES_DDX_GUARD;
  long long v = value;
  if (ExchangeWholeNumber(pDX, nIDC, v, false, 0, UINT32_MAX, kes::ui::StandardText(kes::ui::StdText::ParseUInt))) value = (UINT)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  KES_DDX_GUARD;
  long long v = value;
  // A BYTE is exchanged as a number from 0 to 255, not as a character.
  if (ExchangeWholeNumber(pDX, nIDC, v, false, 0, 255, kes::ui::StandardText(kes::ui::StdText::ParseByte))) value = (BYTE)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
  KES_DDX_GUARD;
  long long v = value;
  if (ExchangeWholeNumber(pDX, nIDC, v, true, INT16_MIN, INT16_MAX, kes::ui::StandardText(kes::ui::StdText::ParseInt))) value = (short)v;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  KES_DDX_GUARD;
  ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  KES_DDX_GUARD;
  double d = value;
  // Six digits hide the noise of widening: 0.1f is 0.100000001490116 as a double but is shown as
  // 0.1.
  ExchangeReal(pDX, nIDC, d, FLT_DIG, FLT_MAX);
  // ExchangeReal works on the copy d, so the member changes only after a successful read.
  if (pDX->m_bSaveAndValidate && !pDX->m_bFailed) value = (float)d;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) value = TextOf(h).c_str();
  else SetText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareEditCtrl(nIDC);
  // The control is prepared before the length is looked at, so a missing control still fails the
  // exchange and a following DDV_MaxChars has its control.
  if (!h || nMaxLen <= 0) return;
  // nMaxLen counts the terminator: a buffer of 8 receives at most 7 characters.
  if (pDX->m_bSaveAndValidate) ::GetWindowText(h, value, nMaxLen);
  else SetText(h, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) {
    value = (int)::SendMessage(h, BM_GETCHECK, 0, 0);
  } else {
    // 0, 1 and 2 are unchecked, checked and indeterminate. Another value is corrected in the
    // member too, not just in the control.
    if (value < 0 || value > 2) {
      AfxTrace("DDX_Check: value %d out of range, 0 used\n", value);
      value = 0;
    }
    ::SendMessage(h, BM_SETCHECK, (WPARAM)value, 0);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  // The member holds a position within the group of buttons, not a control id.
  std::vector<HWND> group = kes::ui::RadioGroupOf(h);
  // Remains -1 when no button is checked. When writing, -1 matches no position, so every button of
  // the group is cleared.
  if (pDX->m_bSaveAndValidate) value = -1;
  for (size_t i = 0; i < group.size(); ++i) {
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(group[i], BM_GETCHECK, 0, 0) != 0) value = (int)i;
    } else {
      ::SendMessage(group[i], BM_SETCHECK, (int)i == value, 0);
    }
  }
}

// A whole number exchanged through a control's own getter and setter (a selection or a position).
template <class Ctrl, class Get, class Set>
static void ExchangeControlInt(CDataExchange* pDX, int nIDC, int& value, Get get, Set set) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  // The cast is unchecked: Ctrl has to be the class that fits the control behind nIDC.
  Ctrl* c = static_cast<Ctrl*>(CWnd::FromHandle(h));
  if (pDX->m_bSaveAndValidate) value = get(*c);
  else set(*c, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeControlInt<CComboBox>(
      pDX, nIDC, index, [](CComboBox& c) { return c.GetCurSel(); }, [](CComboBox& c, int i) { c.SetCurSel(i); });
}

static void ExchangeCBString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  CComboBox* cb = static_cast<CComboBox*>(CWnd::FromHandle(h));
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(h).c_str();
    return;
  }
  // The search starts at the top (-1). FindString accepts an item that merely begins with the
  // text; FindStringExact needs the whole item.
  int i = exact ? cb->FindStringExact(-1, value) : cb->FindString(-1, value);
  if (i >= 0) cb->SetCurSel(i);
  else ::SetWindowText(h, value);  // ignored by drop lists
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeCBString(pDX, nIDC, value, false); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeCBString(pDX, nIDC, value, true); }

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeControlInt<CListBox>(
      pDX, nIDC, index, [](CListBox& c) { return c.GetCurSel(); }, [](CListBox& c, int i) { c.SetCurSel(i); });
}

static void ExchangeLBString(CDataExchange* pDX, int nIDC, CString& value, bool exact) {
  KES_DDX_GUARD;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  CListBox* lb = static_cast<CListBox*>(CWnd::FromHandle(h));
  if (pDX->m_bSaveAndValidate) {
    int i = lb->GetCurSel();
    // Takes the selected item's text; with nothing selected the member becomes empty instead of
    // keeping its old value.
    if (i >= 0) lb->GetText(i, value);
    else value.Empty();
    return;
  }
  int i = exact ? lb->FindStringExact(-1, value) : lb->FindString(-1, value);
  // A search without a match gives a negative index, which clears the selection.
  lb->SetCurSel(i);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeLBString(pDX, nIDC, value, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { ExchangeLBString(pDX, nIDC, value, true); }

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeControlInt<CSliderCtrl>(
      pDX, nIDC, value, [](CSliderCtrl& c) { return c.GetPos(); }, [](CSliderCtrl& c, int v) { c.SetPos(v); });
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  KES_DDX_GUARD;
  // DoDataExchange runs at every UpdateData, but the control is attached once; later passes in
  // either direction stop here.
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  // A refused attachment is traced without failing the exchange.
  if (h && !rControl.SubclassWindow(h)) AfxTrace("DDX_Control: control %d is attached elsewhere\n", nIDC);
}

// ---- Validation ----
namespace {
// Runs after the DDX call of the same member, so the number is already stored when the check
// fails; UpdateData's FALSE tells the caller not to use it. Fail returns to the last prepared
// control, so the check has to follow its own DDX call directly. fmt must be the printf conversion
// for T.
template <typename T>
void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal, const char* fmt, const char* message) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  if (value >= minVal && value <= maxVal) return;
  char a[64], b[64];
  std::snprintf(a, sizeof a, fmt, minVal);
  std::snprintf(b, sizeof b, fmt, maxVal);
  Fail(pDX, FormatMessage2(message, a, b));
}

// Like MinMax, but the limits are printed with the member's own number of significant digits. A
// NaN fails both comparisons and so counts as out of range.
void MinMaxReal(CDataExchange* pDX, double value, double minVal, double maxVal, int precision) {
  if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
  if (value >= minVal && value <= maxVal) return;
  char a[64], b[64];
  std::snprintf(a, sizeof a, "%.*g", precision, minVal);
  std::snprintf(b, sizeof b, "%.*g", precision, maxVal);
  Fail(pDX, FormatMessage2(kes::ui::StandardText(kes::ui::StdText::RealRange), a, b));
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int v, int lo, int hi) { MinMax(pDX, v, lo, hi, "%d", kes::ui::StandardText(kes::ui::StdText::IntRange)); }
void DDV_MinMaxLong(CDataExchange* pDX, LONG v, LONG lo, LONG hi) { MinMax(pDX, v, lo, hi, "%d", kes::ui::StandardText(kes::ui::StdText::IntRange)); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT v, UINT lo, UINT hi) { MinMax(pDX, v, lo, hi, "%u", kes::ui::StandardText(kes::ui::StdText::IntRange)); }
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD v, DWORD lo, DWORD hi) { MinMax(pDX, v, lo, hi, "%u", kes::ui::StandardText(kes::ui::StdText::IntRange)); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE v, BYTE lo, BYTE hi) {
  MinMax<unsigned>(pDX, v, lo, hi, "%u", kes::ui::StandardText(kes::ui::StdText::IntRange));
}
void DDV_MinMaxShort(CDataExchange* pDX, short v, short lo, short hi) {
  MinMax<int>(pDX, v, lo, hi, "%d", kes::ui::StandardText(kes::ui::StdText::IntRange));
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& v, double lo, double hi) { MinMaxReal(pDX, v, lo, hi, DBL_DIG); }
void DDV_MinMaxFloat(CDataExchange* pDX, const float& v, float lo, float hi) { MinMaxReal(pDX, v, lo, hi, FLT_DIG); }

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bFailed) return;
  if (!pDX->m_bSaveAndValidate) {
    // While the dialog is being filled there is nothing to check; the edit control is told to
    // accept no more than nChars instead. It is the one prepared last, so the DDX_Text call has to
    // come just before.
    if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
    return;
  }
  // The limit itself is allowed: with nChars 10, a length of 10 passes and 11 is refused.
  if (value.GetLength() > nChars) {
    char n[16];
    std::snprintf(n, sizeof n, "%d", nChars);
    Fail(pDX, FormatMessage2(kes::ui::StandardText(kes::ui::StdText::StringSize), n, ""));
  }
}

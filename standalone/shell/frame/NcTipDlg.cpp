/*
 * Shows tips from a text file one by one and remembers in the profile where to go on. The
 * constructor loads the whole file and fetches the first tip, before any window exists; data
 * exchange then carries the text to the control, and the destructor stores the position. A null
 * file means there are no tips, and the methods test it to disable the button and to leave the
 * stored position alone.
 */
#include "standalone/shell/frame/NcTipDlg.h"

#include <ctime>
#include <string>

#include "platform/mfc/File.h"
#include "platform/mfc/ui/DataExchange.h"
#include "standalone/shell/frame/NcDecorations.h"

namespace {
const char kTipSection[] = "Tip";
const char kNoTipsFile[] = "每日一帖文件不存在!";     // 133
const char kTipsReadFailed[] = "读每日一帖文件失败!";  // 134
const char kTipHeading[] = "你知道吗? ... ...";       // 135

// The whole file, or false when it cannot be opened.
bool ReadWholeFile(const CString& path, std::string& bytes) {
  CFile f;
  if (!f.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
  bytes.resize(f.GetLength());
  UINT got = bytes.empty() ? 0 : f.Read(bytes.data(), (UINT)bytes.size());
  // Cut to what was really read, in case that is less than the file's length.
  bytes.resize(got);
  f.Close();
  return true;
}
}  // namespace

BEGIN_MESSAGE_MAP(CNcTipDlg, CDialog)
  ON_BN_CLICKED(kNcTipNext, OnNextTip)
  ON_WM_PAINT()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CString CNcTipDlg::FileTimeStamp(const CString& path) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) return "";
  time_t t = (time_t)status.m_mtime.GetTime();
  char text[64] = {};
  struct tm local {};
  if (!localtime_r(&t, &local) || !std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local)) return "";
  CString s(text);
  s.TrimRight();
  return s;
}

CNcTipDlg::CNcTipDlg(CWnd* pParent, const CString& programFolder) : CDialog(kNcTipDialog, pParent) {
  CWinApp* app = AfxGetApp();
  // The profile holds the opposite of the check box: a missing or zero "StartUp" means show, and
  // OnOK writes 1 when the box is unticked.
  showAtStartup = app ? !app->GetProfileInt(kTipSection, "StartUp", 0) : 1;
  UINT pos = app ? app->GetProfileInt(kTipSection, "FilePos", 0) : 0;
  CString path = programFolder + "\\tips.txt";
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    tip = kNoTipsFile;
    return;
  }
  file = std::make_unique<CNcTipReader>(std::move(bytes));
  CString stamp = FileTimeStamp(path);
  // A changed time stamp means the stored position belongs to other contents, so reading starts
  // again at 0 and the new stamp is kept.
  if (app && stamp != app->GetProfileString(kTipSection, "TimeStamp", "")) {
    app->WriteProfileString(kTipSection, "TimeStamp", stamp);
    pos = 0;
  }
  if (!file->Seek((long)(int)pos)) MessageBox(kTipsReadFailed);
  GetNextTipString();
}

CNcTipDlg::~CNcTipDlg() {
  // The position lies after the tip shown last, so the next dialog goes on with the following one.
  if (file)
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kTipSection, "FilePos", (int)file->Tell());
}

void CNcTipDlg::GetNextTipString() {
  if (file && file->NextTip(tip)) return;
  // A file without any tip line: shown as a missing file, so "Next Tip" cannot loop.
  file.reset();
  tip = kNoTipsFile;
}

void CNcTipDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, kNcTipStartup, showAtStartup);
  DDX_Text(pDX, kNcTipText, tip);
}

BOOL CNcTipDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The frame only marks the heading's area, which the dialog paints itself.
  if (CWnd* frame = GetDlgItem(kNcTipFrame)) frame->ShowWindow(SW_HIDE);
  if (!file) GetDlgItem(kNcTipNext)->EnableWindow(FALSE);
  return TRUE;
}

void CNcTipDlg::OnNextTip() {
  GetNextTipString();
  if (!file) GetDlgItem(kNcTipNext)->EnableWindow(FALSE);
  UpdateData(FALSE);
}

void CNcTipDlg::OnOK() {
  // The base class must come first: it moves the check box into showAtStartup, which is then
  // written inverted.
  CDialog::OnOK();
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kTipSection, "StartUp", !showAtStartup);
}

void CNcTipDlg::OnPaint() {
  CPaintDC dc(this);
  CWnd* frame = GetDlgItem(kNcTipFrame);
  if (!frame) return;
  CRect rect;
  // The frame window is hidden but keeps its rectangle, which places the heading; it comes in
  // screen coordinates.
  frame->GetWindowRect(&rect);
  ScreenToClient(&rect);
  dc.FillSolidRect(&rect, RGB(255, 255, 255));
  CBitmap bitmap;
  // Used when the bitmap cannot be loaded: the heading text then starts 40 pixels in, centred in a
  // band 53 high.
  CSize size(40, 53);
  if (bitmap.LoadBitmap(kNcBitmapTipHeading)) {
    size = bitmap.GetBitmapDimension();
    CDC mem;
    if (mem.CreateCompatibleDC(&dc)) {
      CBitmap* old = mem.SelectObject(&bitmap);
      dc.BitBlt(rect.left, rect.top, size.cx, size.cy, &mem, 0, 0, SRCCOPY);
      mem.SelectObject(old);
    }
  }
  CRect band(rect.left + size.cx, rect.top, rect.right, rect.top + size.cy);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(kTipHeading, -1, &band, DT_VCENTER | DT_SINGLELINE);
}

HBRUSH CNcTipDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT) {
  if (pWnd && pWnd->GetDlgCtrlID() == kNcTipText) {
    // Created on first use and kept as a member, because the control paints with the brush after
    // this handler has returned. The text background is set to the same white, so no differently
    // coloured boxes show behind the letters.
    if (!whiteBrush.GetSafeHandle()) whiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    pDC->SetBkColor(RGB(255, 255, 255));
    return (HBRUSH)whiteBrush.GetSafeHandle();
  }
  return (HBRUSH)Default();
}

/*
 * Drives the buttons, list clicks and OK of the library dialogs in a fixed order and leaves fields
 * and records to virtual hooks. Add and update validate, read the combo selections, stamp the
 * time, store the record and then redraw its row. List row and record index are the same number
 * throughout, so both sides must change together. The handlers change the library in memory, and
 * OnOK saves it. Free helpers at the top convert time stamps and remarks for the records and the
 * cut tables.
 */
#include "common/params/generator/DlgParamLibraryBase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/win/codec.h"

// The order of the parts is the one LibraryTimeText prints and the records file.
void LibraryTimeNow(INT time[6]) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const INT parts[6] = {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  std::memcpy(time, parts, sizeof parts);
}

// The year is padded with blanks, not zeros, so an all-zero stamp prints as "   0-00-00 00:00:00".
CString LibraryTimeText(const INT t[6]) {
  CString text;
  text.Format("%4d-%02d-%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
  return text;
}

// Copying the bytes out avoids relying on the alignment of the array inside the record.
CString RecordTimeText(const CTrackParam& r) {
  INT t[6];
  std::memcpy(t, r.Bytes() + offsetof(CTrackParam, m_nTime), sizeof t);
  return LibraryTimeText(t);
}

CString RecordRemark(const CTrackParam& r) {
  char text[128];
  std::memcpy(text, r.Bytes() + offsetof(CTrackParam, m_szRemark), sizeof text);
  return RemarkOf(text);
}

// Clearing the whole field first removes the tail of a longer old remark and leaves the last byte
// as terminator: of 200 GBK bytes, 127 are kept.
void StoreRemark(char (&field)[128], const CString& text) {
  std::memset(field, 0, sizeof field);
  const std::string gbk = kes::Utf8ToGbk(static_cast<LPCTSTR>(text));
  std::memcpy(field, gbk.data(), std::min(gbk.size(), sizeof field - 1));
}

// The length search stops at 128 bytes, so a field without a terminator is not read past its end.
CString RemarkOf(const char (&field)[128]) {
  return CString(kes::GbkToUtf8(std::string(field, strnlen(field, sizeof field))).c_str());
}

// Text beyond 63 characters is cut off by the buffer size.
void SetListCell(CListCtrl& list, int row, int column, const char* format, ...) {
  char text[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  list.SetItemText(row, column, text);
}

CDlgParamLibraryBase::CDlgParamLibraryBase(UINT templateId, const CDialogSettings& settings,
                                           const CTextProvider& texts, CWnd* pParent)
    : CDialog(templateId, pParent), m_settings(settings), m_texts(texts) {}

BEGIN_MESSAGE_MAP(CDlgParamLibraryBase, CDialog)
  ON_BN_CLICKED(244, OnAddToLibrary)
  ON_BN_CLICKED(245, OnUpdateLibrary)
  ON_BN_CLICKED(246, OnDeleteFromLibrary)
  ON_NOTIFY(NM_CLICK, 213, OnClickList)
END_MESSAGE_MAP()

void CDlgParamLibraryBase::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 213, m_listCtrl);
  DDX_Control(pDX, 245, m_btnUpdate);
  DDX_Control(pDX, 215, m_staticTitle);
}

void CDlgParamLibraryBase::InsertColumns(const LibraryColumn* columns, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const CString heading = columns[i].fixed != nullptr ? CString(columns[i].fixed) : m_texts.Text(columns[i].heading);
    m_listCtrl.InsertColumn(static_cast<int>(i), heading, LVCFMT_LEFT, columns[i].width);
  }
}

// Each row is inserted empty first because FillListRow only sets the cells of an existing row. Old
// rows are not removed, so the list must be empty on entry.
void CDlgParamLibraryBase::FillLibraryList() {
  m_listCtrl.m_nActiveRowLimit = 65536;
  for (int i = 0; i < RecordCount(); ++i) {
    m_listCtrl.InsertItem(i, "");
    FillListRow(i);
  }
  m_listCtrl.Invalidate();
}

void CDlgParamLibraryBase::ShowCutTitle() {
  CString title;
  title.Format("第%d刀加工参数", m_nCut);
  m_staticTitle.SetWindowText(title);
}

// Setting an edit's text sends its change notification before the call returns, so a flag held
// around the exchange is enough for handlers to recognise it.
void CDlgParamLibraryBase::ShowFields() {
  m_bShowingFields = TRUE;
  UpdateData(FALSE);
  m_bShowingFields = FALSE;
}

BOOL CDlgParamLibraryBase::Refuse(SharedText id) {
  AfxMessageBox(m_texts.Text(id), MB_OK);
  return FALSE;
}

BOOL CDlgParamLibraryBase::CheckOffset(double offset) {
  if (offset < 0.0 || offset > 1.0) return Refuse(SharedText::RangeOffset);
  return TRUE;
}

// Both limits are inclusive: a speed limit of 500 passes, 500.1 is refused. Variants change the
// tracking limit by overriding TrackingLimit.
BOOL CDlgParamLibraryBase::CheckTrackingAndSpeed(DWORD tracking, double speedLimit) {
  if (tracking > TrackingLimit()) return Refuse(SharedText::RangeTracking);
  if (speedLimit < 0.0 || speedLimit > kSpeedLimitMax) return Refuse(SharedText::RangeSpeedLimit);
  return TRUE;
}

// The variant's checks are skipped when the controls could not be read, since the fields would not
// match them.
BOOL CDlgParamLibraryBase::Validate() { return UpdateData(TRUE) && CheckInput(); }

int CDlgParamLibraryBase::FirstSelectedRow() const {
  POSITION pos = m_listCtrl.GetFirstSelectedItemPosition();
  return pos != nullptr ? m_listCtrl.GetNextSelectedItem(pos) : -1;
}

void CDlgParamLibraryBase::SelectRow(int row) {
  // Clearing a row changes which one is first, so the search starts again each time, until no row
  // is selected or the first is the wanted one.
  for (int sel = FirstSelectedRow(); sel >= 0 && sel != row; sel = FirstSelectedRow())
    m_listCtrl.SetItemState(sel, 0, LVIS_SELECTED | LVIS_FOCUSED);
  m_listCtrl.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_listCtrl.SetSelectionMark(row);
}

// Nothing is changed until validation passes. The stamp comes before AppendRecord so that the new
// record can take it, and the record must land at the end, where the new row goes.
void CDlgParamLibraryBase::OnAddToLibrary() {
  if (!Validate()) return;
  ReadSelections();
  StampNow();
  AppendRecord();
  const int row = RecordCount() - 1;
  m_listCtrl.InsertItem(row, "");
  FillListRow(row);
  SelectRow(row);
  m_btnUpdate.EnableWindow(TRUE);
}

void CDlgParamLibraryBase::OnUpdateLibrary() {
  const int row = FirstSelectedRow();
  if (row < 0) return;
  if (!Validate()) return;
  ReadSelections();
  StampNow();
  if (row >= RecordCount()) return;
  StoreRecord(row);
  FillListRow(row);
}

void CDlgParamLibraryBase::OnDeleteFromLibrary() {
  const int row = FirstSelectedRow();
  if (row < 0) return;
  m_listCtrl.DeleteItem(row);
  DeleteRecord(row);
  const int rows = m_listCtrl.GetItemCount();
  if (rows == 0) m_btnUpdate.EnableWindow(FALSE);
  CString number;
  // The rows below the deleted one have moved up, so their number cells are rewritten to match the
  // record indexes again.
  for (int i = 0; i < rows; ++i) {
    number.Format("%d", i);
    m_listCtrl.SetItemText(i, 0, number);
  }
  // The row that moved into the gap is selected, or the new last one. With five rows, deleting row
  // 2 selects row 2 again; deleting row 4 selects row 3.
  if (rows > 0) SelectRow(row < rows ? row : rows - 1);
  ShowSelectedRecord();
}

void CDlgParamLibraryBase::OnClickList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  ShowSelectedRecord();
}

void CDlgParamLibraryBase::ShowSelectedRecord() {
  // Switched off first, so it stays off when no record is selected.
  m_btnUpdate.EnableWindow(FALSE);
  const int row = FirstSelectedRow();
  if (row < 0 || row >= RecordCount()) return;
  ShowRecord(row);
  m_btnUpdate.EnableWindow(TRUE);
}

void CDlgParamLibraryBase::OnOK() {
  // Without a cut the fields are not checked, as nothing is taken from them. With one, a failed
  // check keeps the dialog open and the library unsaved.
  if (m_nCut > 0) {
    if (!Validate()) return;
    ReadSelections();
    WriteCut();
  }
  // A library that cannot be written says so; the cut is confirmed all the same.
  SaveLibraryFile();
  EndDialog(IDOK);
}

// ---------------------------------------------------------------- CDlgHFParamLibrary

void CDlgHFParamLibrary::DoDataExchange(CDataExchange* pDX) {
  CDlgParamLibraryBase::DoDataExchange(pDX);
  DDX_Control(pDX, 248, m_editTime);
}

// The file names come from the settings copied at construction, so loading and saving use the same
// pair.
void CDlgHFParamLibrary::LoadLibraryFile() {
  m_library.LoadLibraryFile(m_settings.m_strHFParamFile, m_settings.m_strHFParamUpdateFile, m_texts);
}

void CDlgHFParamLibrary::SaveLibraryFile() {
  m_library.SaveLibraryFile(m_settings.m_strHFParamFile, m_settings.m_strHFParamUpdateFile, m_texts);
}

void CDlgHFParamLibrary::ShowTime() { m_editTime.SetWindowText(LibraryTimeText(m_nTime)); }

void CDlgHFParamLibrary::StampNow() {
  LibraryTimeNow(m_nTime);
  ShowTime();
}

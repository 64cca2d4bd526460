// What every parameter library dialog shares: the cut it edits, the library list with its add,
// update and delete buttons, the click that shows a record, and OK (cut written back, library
// saved). The variants supply their fields, records and rules through the hooks below.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/params/generator/ParamLibrary.h"
#include "common/path/TrackParam.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/odbc/ListCtrlEx.h"
#include "platform/mfc/ui/ui.h"

// A list column: heading (a provider text, or the fixed text when one is given) and width.
struct LibraryColumn {
  SharedText heading;
  const char* fixed;  // used when not nullptr
  int width;
};

class CDlgParamLibraryBase : public CDialog {
 public:
  // The settings and texts are the opener's; the texts must outlive the dialog.
  CDlgParamLibraryBase(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                       CWnd* pParent);

  CTrackParam m_oTrackParam;  // the cut handed in, and back on IDOK
  INT m_nCut = 0;             // 1-based cut number; 0: the library only

  CListCtrlEx m_listCtrl;  // every row active
  CButton m_btnUpdate;
  CStatic m_staticTitle;

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnAddToLibrary();
  afx_msg void OnUpdateLibrary();
  afx_msg void OnDeleteFromLibrary();
  afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnOK() override;
  // The list, the update button and the group box every form has.
  void DoDataExchange(CDataExchange* pDX) override;

  // One row per record, numbered from 0.
  void FillLibraryList();
  void ShowSelectedRecord();
  // Controls to fields, then the variant's checks.
  BOOL Validate();
  // Shows a text of the provider in a message box with an OK button; returns FALSE.
  BOOL Refuse(SharedText id);
  // The checks every form of the family makes: offset 0 to 1 mm; tracking up to TrackingLimit()
  // (250 under its "0-50" message) and speed limit 0 to kSpeedLimitMax.
  static constexpr double kSpeedLimitMax = 500.0;  // the range the library's message names
  BOOL CheckOffset(double offset);
  BOOL CheckTrackingAndSpeed(DWORD tracking, double speedLimit);
  // Fields to controls without the edits' change notifications acting on half-shown values.
  void ShowFields();
  // "第%d刀加工参数" in the group box when a cut is edited.
  virtual void ShowCutTitle();
  // The largest tracking value CheckTrackingAndSpeed accepts.
  virtual DWORD TrackingLimit() const { return kHFTrackingMax; }
  void InsertColumns(const LibraryColumn* columns, size_t count);
  BOOL IsShowingFields() const { return m_bShowingFields; }

  virtual int RecordCount() const = 0;
  virtual void FillListRow(int row) = 0;
  virtual BOOL CheckInput() = 0;
  virtual void ReadSelections() {}  // combo selections into the fields
  virtual void StampNow() {}        // time stamp of an added or updated record
  virtual void AppendRecord() = 0;  // a new record from the fields, at the end
  virtual void StoreRecord(int index) = 0;
  virtual void DeleteRecord(int index) = 0;
  virtual void ShowRecord(int index) = 0;  // record into the fields and controls
  virtual void WriteCut() = 0;             // fields into m_oTrackParam
  virtual void SaveLibraryFile() = 0;

  const CDialogSettings m_settings;
  const CTextProvider& m_texts;

 private:
  int FirstSelectedRow() const;
  void SelectRow(int row);
  BOOL m_bShowingFields = FALSE;
};

// The members of the family on HFParam.dat: its records, and the time stamp shown in edit 248.
class CDlgHFParamLibrary : public CDlgParamLibraryBase {
 public:
  using CDlgParamLibraryBase::CDlgParamLibraryBase;

  CEdit m_editTime;
  INT m_nTime[6] = {};
  CParamLibrary<CHFParam> m_library;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;  // the base's and edit 248
  void LoadLibraryFile();
  void ShowTime();
  int RecordCount() const override { return m_library.GetCount(); }
  void StampNow() override;  // now, shown
  void DeleteRecord(int index) override { m_library.DeleteAt(index); }
  void SaveLibraryFile() override;
};

// Local time as year, month, day, hour, minute, second.
void LibraryTimeNow(INT time[6]);
// "%4d-%02d-%02d %02d:%02d:%02d"
CString LibraryTimeText(const INT time[6]);
// The remark of a record or cut: GBK bytes, at most 127 of them, NUL-terminated.
void StoreRemark(char (&field)[128], const CString& text);
CString RemarkOf(const char (&field)[128]);
// The time stamp and the remark of a pass record as a cut table shows them.
CString RecordTimeText(const CTrackParam& r);
CString RecordRemark(const CTrackParam& r);

// Writes one printf-formatted cell of a list row.
void SetListCell(CListCtrl& list, int row, int column, const char* format, ...) __attribute__((format(printf, 4, 5)));

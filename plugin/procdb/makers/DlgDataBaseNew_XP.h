// The process database browser (template 613): the user narrows the maker's .qyt database level by
// level with check boxes, sees the factory or the user list in a tree, takes a process over into the
// cut-parameter dialog that opened it, and adds, updates or deletes records. The one-maker layout of
// OEM skin 50 is the one its openers reach; under any other skin the dialog binds and shows nothing.
#pragma once
#include <string>

#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"
#include "plugin/procdb/makers/DatabaseInstruction.h"
#include "plugin/procdb/makers/QytDatabase.h"

class CDlgDataBaseNew_XP : public CDialog {
 public:
  explicit CDlgDataBaseNew_XP(CWnd* pParent = nullptr);
  ~CDlgDataBaseNew_XP() override;

  // The opener's cut count (capped at the cut-count level's choices), its level choices (the
  // cut-count choice is written back), its seven cuts and which list it last used.
  void SetParamIn(int nCuts, BYTE choices[12], const CTrackParam cuts[7], BYTE bUserList);
  // After OK: the chosen process; fields the table does not show pass through.
  void GetParamOut(int* nCuts, BYTE choices[12], CTrackParam cuts[7], BYTE* bUserList) const;

  // What tests and openers may look at.
  const tagQytRecord* CurrentRecord() const { return m_pCurRecord; }
  const tagQytRecord& Key() const { return m_recKey; }
  bool IsExpanded() const { return m_bExpanded != 0; }
  bool IsUserList() const { return m_bUserList != 0; }
  int CutIndex() const { return m_nCutIndex; }
  const std::string& DatabaseFile() const { return m_strDatabaseFile; }

  static constexpr int kExpandedCx = 620, kExpandedCy = 690;
  static constexpr int kCollapsedCx = 620, kCollapsedCy = 250;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnChoice(UINT nID);
  afx_msg void OnFactoryList();
  afx_msg void OnUserList();
  afx_msg void OnExpand();
  afx_msg void OnAdd();
  afx_msg void OnUpdateRecord();
  afx_msg void OnDelete();
  afx_msg void OnSelchangedFactoryTree(NMHDR*, LRESULT* pResult);
  afx_msg void OnSelchangedUserTree(NMHDR*, LRESULT* pResult);

 private:
  bool IsHobrek() const { return m_bHobrek; }
  // Level choices and view modes.
  int LevelByte(int level) const { return level + 2; }
  void MarkPresentChoices();
  void EnableAllChoices();
  void CheckChoice(int level, int choice, bool exclusive);
  void CheckKeyChoices(bool exclusive);
  bool AllLevelsChosen(int& missing) const;
  void StoreChoice(int level, int choice);
  void ChoiceClicked(int level, int choice);
  void ShowList(bool user);
  void ShowOk(bool show);
  void SizeWindow(int cx, int cy);
  // The cut table.
  void FillCombos();
  void ReadCombos();
  void WriteCombos();
  void EnableRows();
  void SetCutCount(int choice);
  void RowToValues(int k, tagHobrekStepValues& v) const;
  void ValuesToRow(int k, const tagHobrekStepValues& v);
  void LoadRecordIntoTable(const tagQytRecord& record);
  void ShowRecord(const tagQytRecord& record, bool exclusive);
  void StoreTableIn(tagQytRecord& record) const;
  bool IsRecordEqualTable(const tagQytRecord& record) const;
  bool ValidateTable();
  // Trees and record maintenance.
  CTreeCtrl& ShownTree() { return m_bUserList ? m_treeUser : m_treeFactory; }
  CString RecordText(const tagQytRecord& record) const;
  CString StepText(int k, const tagQytStep& step) const;
  void FillTrees();
  // The step children of a record item, then expanded and selected when asked.
  void InsertStepItems(CTreeCtrl& tree, HTREEITEM root, const tagQytRecord& record, bool expand);
  void InsertRecordItem(CTreeCtrl& tree, const tagQytRecord& record, bool expand);
  void UpdateRecordItem(CTreeCtrl& tree, const tagQytRecord& record, bool expand);
  static HTREEITEM FindRecordItem(CTreeCtrl& tree, DWORD processNo);
  void SelectRecordItem(CTreeCtrl& tree, DWORD processNo);
  void TreeSelectionChanged(CTreeCtrl& tree, bool user);
  bool PasswordCheck(bool factory);
  bool CheckBeforeChange(bool validate);
  tagQytRecord* FirstMatch() const;
  // Writes the database to its file unless the file exists and did not load; tells the user why not.
  bool SaveDatabase();

  CButton m_btnChoice[12][15];
  CButton m_btnUserList, m_btnFactoryList;
  BYTE m_abChoicePresent[12][15] = {};
  int m_nLevelCount = 0;
  int m_anChoiceCount[12] = {};
  std::string m_strButtonFolder;
  std::string m_strDatabaseFile;
  CQytDatabase m_db;
  QytLoadResult m_eLoad = QytLoadResult::NotOpened;
  tagQytRecord m_recInput;
  BYTE m_bExpanded = 0;
  tagQytRecord m_recKey;
  int m_nCutIndex = 0;
  bool m_bHobrek = false;

  // The cut table, one entry per row.
  double m_adoOffset[7];
  int m_anPulseInterval[7];
  int m_anTracking[7];
  double m_adoLimitSpeed[7];
  int m_anHFChannel[7];  // "电流": the channel code itself
  int m_anSilkSpeed[7];
  int m_anSwitchCode[7];  // the group-number combo's index
  int m_anPulseWidth[7];
  CComboBox m_cbSwitchCode[7];
  tagQytValueRanges m_ranges;
  int m_nCurrentMin = 0, m_nCurrentMax = 255;
  int m_nSilkSpeedMin = 0, m_nSilkSpeedMax = 255;

  BYTE m_bUserList = 1;
  CTreeCtrl m_treeUser, m_treeFactory;
  tagQytRecord* m_pCurRecord = nullptr;
};

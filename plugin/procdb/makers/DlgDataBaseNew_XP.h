// The process database browser: the user narrows the maker's .qyt database level by level with
// check boxes, sees the factory or the user list in a tree, takes a process over into the
// cut-parameter dialog that opened it, and adds, updates or deletes records. The one-maker layout
// of OEM skin 50 (template 613) is the one its openers reach. Under skin 0 the standard layouts
// run on template 579 (no level check boxes; the standard one takes records over, the qzw and vank
// ones only list them); skin 8 lists nothing and matches every record; any other skin binds and
// shows nothing.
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

  // The layout the dialog runs by the settings object.
  enum class Variant { Hobrek, Default, Qzw, Vank, Dorum, Other };
  Variant GetVariant() const { return m_variant; }
  // The browser template of the layout: 579 for the three skin-0 layouts, else 613.
  static UINT TemplateOfVariant(Variant variant);
  static Variant ActiveVariant();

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
  bool IsHobrek() const { return m_variant == Variant::Hobrek; }
  bool IsStandard() const { return m_variant == Variant::Default; }
  // Record byte of a level; -1 where the layout keeps no choice (Dorum, other skins).
  int LevelByte(int level) const;
  // The level whose choice is the number of cuts (record byte 4).
  int CutLevel() const;
  // The layout's counts and paths (none for other skins).
  void GetLayout(tagQytLayoutInfo& layout) const;
  // A record's item texts; false: the layout lists no records.
  bool HasTreeItems() const;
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
  // Selects the combo entries of rows 0..rows-1 from the table.
  void SelectCombos(int rows);
  void EnableRows();
  void EnableRow(int k, bool enable);
  void SetCutCount(int choice);
  void RowToValues(int k, tagHobrekStepValues& v) const;
  void ValuesToRow(int k, const tagHobrekStepValues& v);
  void RowToValues(int k, tagNormalStepValues& v) const;
  void ValuesToRow(int k, const tagNormalStepValues& v);
  // A step into row k and row k into a step, by the layout's description.
  void StepToRow(int k, const tagQytStep& step);
  void RowToStep(int k, tagQytStep& step) const;
  bool IsStepEqualRow(int k, const tagQytStep& step) const;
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
  // Writes the database to its file unless the file exists and did not load, or its records were
  // listed blank because this setting reads no record bodies; tells the user why not.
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
  int m_nLoadedRecords = 0;  // records of both lists as the file held them
  tagQytRecord m_recInput;
  BYTE m_bExpanded = 0;
  tagQytRecord m_recKey;
  int m_nCutIndex = 0;
  Variant m_variant = Variant::Other;

  // The cut table, one entry per row.
  double m_adoOffset[7];
  double m_adoPulseWidthUs[7];  // standard layout
  int m_anPulseInterval[7];
  int m_anGroupWidth[7];     // standard layout
  int m_anGroupInterval[7];  // standard layout
  int m_anTracking[7];
  double m_adoLimitSpeed[7];
  int m_anHFChannel[7];  // "电流": the channel code itself; standard layout: the power-tube count
  int m_anSilkSpeed[7];  // standard layout: the wire-speed combo's index
  int m_anVoltage[7];    // standard layout: the voltage combo's index
  int m_anSwitchCode[7];  // the group-number combo's index
  int m_anPulseWidth[7];
  CComboBox m_cbSwitchCode[7];
  CComboBox m_cbPowerTubes[7], m_cbSilkSpeed[7], m_cbVoltage[7];  // template 579
  tagQytValueRanges m_ranges;
  int m_nCurrentMin = 0, m_nCurrentMax = 255;
  int m_nSilkSpeedMin = 0, m_nSilkSpeedMax = 255;

  BYTE m_bUserList = 1;
  CTreeCtrl m_treeUser, m_treeFactory;
  tagQytRecord* m_pCurRecord = nullptr;
};

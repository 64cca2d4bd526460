/*
 * Shows a process database as a table of up to seven cuts beside a factory and a user tree, with
 * the layout that the machine setting selects. The opener creates the dialog, hands its cuts over
 * with SetParamIn, runs it, and fetches the result with GetParamOut. SetParamIn has to come before
 * the dialog opens, because OnInitDialog searches the loaded file for a record matching
 * m_recInput. On the way in, cuts become steps and then rows; on the way out, rows become steps
 * and then cuts. OnOK checks the table, compares it with the first matching record and saves the
 * file.
 */
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"

#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/BrowserTemplate.h"
#include "plugin/procdb/makers/QytLevels.h"

namespace {

// A cut record's fields in a step, as the one-maker layout keeps them.
void TrackToStep(const CTrackParam& cut, tagQytStep& step) {
  step.m_doOffset = cut.m_doOffset;
  step.m_dwTracking = cut.m_dwVFSpeed;
  step.m_dwWireSpeed = cut.m_dwSilkSpeed;
  // Copied for every layout; SetParamIn sets it back to 0 for the standard ones.
  step.m_dwGroupNo = cut.m_dwSwitchCode;
  step.m_doLimitSpeed = cut.m_doLimitSpeed;
  // The six codes have no names of their own in a step, so their meaning lies only in this order.
  // StepToTrack must undo exactly the same assignment, or values would change places on the way
  // back.
  step.m_dwCode1 = cut.m_dwPulseWidth;
  step.m_dwCode2 = cut.m_dwPulseInterval;
  step.m_dwCode3 = cut.m_dwPulse_GroupWidth;
  step.m_dwCode4 = cut.m_dwPulse_GroupInterval;
  step.m_dwCode5 = cut.m_dwHFChannelCode;
  step.m_dwCode6 = cut.m_dwHFVoltage;
}

// The standard layout does not use the group number.
void StepToTrack(const tagQytStep& step, CTrackParam& cut, bool withGroupNo) {
  cut.m_doOffset = step.m_doOffset;
  cut.m_dwVFSpeed = step.m_dwTracking;
  cut.m_dwSilkSpeed = step.m_dwWireSpeed;
  // Without the group number the cut keeps the switch code the opener gave it.
  if (withGroupNo) cut.m_dwSwitchCode = step.m_dwGroupNo;
  cut.m_doLimitSpeed = step.m_doLimitSpeed;
  cut.m_dwPulseWidth = step.m_dwCode1;
  cut.m_dwPulseInterval = step.m_dwCode2;
  cut.m_dwPulse_GroupWidth = step.m_dwCode3;
  cut.m_dwPulse_GroupInterval = step.m_dwCode4;
  cut.m_dwHFChannelCode = step.m_dwCode5;
  cut.m_dwHFVoltage = step.m_dwCode6;
}
}  // namespace

BEGIN_MESSAGE_MAP(CDlgDataBaseNew_XP, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1348, 1445, OnChoice)
  ON_BN_CLICKED(38645, OnFactoryList)
  ON_BN_CLICKED(38646, OnUserList)
  ON_BN_CLICKED(IDC_DBB_EXPAND, OnExpand)
  ON_BN_CLICKED(IDC_DBB_ADD, OnAdd)
  ON_BN_CLICKED(IDC_DBB_UPDATE, OnUpdateRecord)
  ON_BN_CLICKED(IDC_DBB_DELETE, OnDelete)
  ON_NOTIFY(TVN_SELCHANGED, IDC_DBB_TREE_FACTORY, OnSelchangedFactoryTree)
  ON_NOTIFY(TVN_SELCHANGED, IDC_DBB_TREE_USER, OnSelchangedUserTree)
END_MESSAGE_MAP()

CDlgDataBaseNew_XP::Variant CDlgDataBaseNew_XP::ActiveVariant() {
  // Any layout not named here becomes Other, for which OnInitDialog stops early and OnOK just
  // closes the dialog.
  switch (QytActiveLayout()) {
    case QytLayout::Hobrek: return Variant::Hobrek;
    case QytLayout::Plain: return Variant::Default;
    case QytLayout::Qzw: return Variant::Qzw;
    case QytLayout::Vank: return Variant::Vank;
    case QytLayout::Dorum: return Variant::Dorum;
    default: return Variant::Other;
  }
}

UINT CDlgDataBaseNew_XP::TemplateOfVariant(Variant variant) {
  // The three standard variants share the template with microsecond pulse widths and group values.
  // All others, Dorum and Other included, get the older browser template.
  const bool standard = variant == Variant::Default || variant == Variant::Qzw || variant == Variant::Vank;
  return standard ? IDD_DB_BROWSER_NEW : IDD_DB_BROWSER;
}

// The base class needs the template id before any member exists, so the variant is worked out once
// for it and again for m_variant. Both calls must see the same machine setting.
CDlgDataBaseNew_XP::CDlgDataBaseNew_XP(CWnd* pParent) : CDialog(TemplateOfVariant(ActiveVariant()), pParent) {
  RegisterBrowserTemplate();
  m_variant = ActiveVariant();
  // These values stay in each row that SetParamIn brings no cut for.
  for (int k = 0; k < 7; ++k) {
    m_adoOffset[k] = 0.02;
    m_adoPulseWidthUs[k] = 50.0;
    m_anGroupWidth[k] = 0;
    m_anGroupInterval[k] = 0;
    m_anVoltage[k] = 0;
    m_anPulseInterval[k] = 7;
    m_anTracking[k] = 0;
    m_adoLimitSpeed[k] = 0.0;
    m_anHFChannel[k] = 1;
    m_anSilkSpeed[k] = 0;
    m_anSwitchCode[k] = 0;
    m_anPulseWidth[k] = 0;
  }
  const CGlobalParam& g = *g_pGlobalParam;
  // Filled by position, as minimum and maximum pairs, so the order must match the fields of the
  // range structure. OnInitDialog may replace these values with those of the layout.
  m_ranges = {g.m_doRange_NewDataBase_Min_Offset,
              g.m_doRange_NewDataBase_Max_Offset,
              g.m_doRange_NewDataBase_Min_TON,
              g.m_doRange_NewDataBase_Max_TON,
              static_cast<int>(g.m_dwRange_NewDataBase_Min_TOFF),
              static_cast<int>(g.m_dwRange_NewDataBase_Max_TOFF),
              static_cast<int>(g.m_dwRange_NewDataBase_Min_GPON),
              static_cast<int>(g.m_dwRange_NewDataBase_Max_GPON),
              static_cast<int>(g.m_dwRange_NewDataBase_Min_GPOFF),
              static_cast<int>(g.m_dwRange_NewDataBase_Max_GPOFF),
              static_cast<int>(g.m_dwRange_NewDataBase_Min_SV2),
              static_cast<int>(g.m_dwRange_NewDataBase_Max_SV2),
              g.m_doRange_NewDataBase_Min_LimitSpeed,
              g.m_doRange_NewDataBase_Max_LimitSpeed};
  m_recInput.Reset_Record();
  m_recKey.Reset_Record();
}

CDlgDataBaseNew_XP::~CDlgDataBaseNew_XP() {
  m_db.Reset_Database();
  m_recInput.Reset_Record();
}

// Turns a choice level into its byte in the record head. The one-maker levels begin at byte 2, so
// level 0 is byte 2. Qzw leaves byte 1 out: level 0 is byte 0, level 1 is byte 2. Default and Vank
// use the level itself, and -1 means the variant has no such bytes.
int CDlgDataBaseNew_XP::LevelByte(int level) const {
  switch (m_variant) {
    case Variant::Hobrek: return level + 2;
    case Variant::Default:
    case Variant::Vank: return level;
    case Variant::Qzw: return level == 0 ? 0 : level + 1;
    default: return -1;
  }
}

// The level whose choice is the number of cuts. It indexes the layout's choice counts; LevelByte
// turns it into a record byte.
int CDlgDataBaseNew_XP::CutLevel() const {
  switch (m_variant) {
    case Variant::Hobrek: return 2;
    case Variant::Qzw: return 3;
    default: return 4;
  }
}

// Default, Qzw and Vank are three descriptions held by the same object. Other gets an empty
// layout.
void CDlgDataBaseNew_XP::GetLayout(tagQytLayoutInfo& layout) const {
  switch (m_variant) {
    case Variant::Hobrek: g_pDatabaseInstruction_Hobrek->Get_DatabaseLayout(layout); break;
    case Variant::Default: g_pDatabaseInstruction_Normal->Get_DatabaseLayout_Default(layout); break;
    case Variant::Qzw: g_pDatabaseInstruction_Normal->Get_DatabaseLayout_Qzw(layout); break;
    case Variant::Vank: g_pDatabaseInstruction_Normal->Get_DatabaseLayout_Vank(layout); break;
    case Variant::Dorum: g_pDatabaseInstruction_Dorum->Get_DatabaseLayout(layout); break;
    case Variant::Other: layout = tagQytLayoutInfo(); break;
  }
}

void CDlgDataBaseNew_XP::SetParamIn(int nCuts, BYTE choices[12], const CTrackParam cuts[7], BYTE bUserList) {
  m_bUserList = bUserList;
  // Only the one-maker and the standard layout take the opener's process over.
  if (!IsHobrek() && !IsStandard()) return;
  tagQytLayoutInfo layout;
  GetLayout(layout);
  const int maxCuts = layout.m_nLevelChoices[CutLevel()];
  if (nCuts > maxCuts) nCuts = maxCuts;
  // Applied after the upper limit, so that at least one cut remains even if the layout lists no
  // choices for this level.
  if (nCuts < 1) nCuts = 1;
  // Choices count from 0, so 3 cuts are stored as 2. This changes the opener's own array too.
  choices[CutLevel()] = static_cast<BYTE>(nCuts - 1);
  // The one-maker choices start at record byte 2, the standard ones at byte 0.
  if (IsHobrek())
    for (int i = 0; i < 10; ++i) m_recInput.m_byLevel[i + 2] = choices[i];
  else
    for (int i = 0; i < 12; ++i) m_recInput.m_byLevel[i] = choices[i];
  m_nCutIndex = nCuts - 1;
  // Emptied first, so a second call replaces the steps instead of adding to them.
  m_recInput.Clear_Steps();
  m_recInput.m_dwStepCount = 0;
  for (int k = 0; k < nCuts; ++k) {
    tagQytStep step;
    TrackToStep(cuts[k], step);
    if (IsStandard()) step.m_dwGroupNo = 0;  // the standard layout has no group number
    m_recInput.Add_Step(step);
    // The row is filled from the same step that was stored, so at the start the table and
    // m_recInput hold the same values.
    StepToRow(k, step);
  }
}

void CDlgDataBaseNew_XP::GetParamOut(int* nCuts, BYTE choices[12], CTrackParam cuts[7], BYTE* bUserList) const {
  *nCuts = m_nCutIndex + 1;
  // For the other variants only the cut count and the list flag are given back; the choices and
  // cuts keep what the opener put in them.
  if (IsHobrek() || IsStandard()) {
    if (IsHobrek())
      for (int i = 0; i < 10; ++i) choices[i] = m_recKey.m_byLevel[i + 2];
    else
      for (int i = 0; i < 12; ++i) choices[i] = m_recKey.m_byLevel[i];
    // Cuts after the chosen count are left as the opener passed them.
    for (int k = 0; k <= m_nCutIndex && k < 7; ++k) {
      tagQytStep step;  // fresh: the fields the table does not show come back as its defaults
      RowToStep(k, step);
      StepToTrack(step, cuts[k], IsHobrek());
    }
  }
  *bUserList = m_bUserList;
}

// The two templates have different tables: the one-maker one takes the pulse width as a whole
// number, the standard one in microseconds with fractions. Lists are attached as controls only, so
// their choices reach the members through ReadCombos. Dorum and Other exchange nothing beyond the
// base class.
void CDlgDataBaseNew_XP::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (IsHobrek()) {
    for (int k = 0; k < 7; ++k) {
      const BrowserRowIds& r = kBrowserRows[k];
      DDX_Text(pDX, r.offset, m_adoOffset[k]);
      DDX_Control(pDX, r.group, m_cbSwitchCode[k]);
      DDX_Text(pDX, r.pulseWidth, m_anPulseWidth[k]);
      DDX_Text(pDX, r.interval, m_anPulseInterval[k]);
      DDX_Text(pDX, r.current, m_anHFChannel[k]);
      DDX_Text(pDX, r.wireSpeed, m_anSilkSpeed[k]);
      DDX_Text(pDX, r.tracking, m_anTracking[k]);
      DDX_Text(pDX, r.limitSpeed, m_adoLimitSpeed[k]);
    }
    DDX_Control(pDX, IDC_DBB_TREE_USER, m_treeUser);
    DDX_Control(pDX, IDC_DBB_TREE_FACTORY, m_treeFactory);
    // An id of 0 ends the row of a level, so a level may have fewer than eight buttons.
    for (int level = 0; level < 4; ++level)
      for (int c = 0; c < 8 && kBrowserChoiceIds[level][c]; ++c)
        DDX_Control(pDX, kBrowserChoiceIds[level][c], m_btnChoice[level][c]);
    DDX_Control(pDX, IDC_DBB_USER_LIST, m_btnUserList);
    DDX_Control(pDX, IDC_DBB_FACTORY_LIST, m_btnFactoryList);
  } else if (TemplateOfVariant(m_variant) == IDD_DB_BROWSER_NEW) {
    // Template 579: the cut table and the trees; it has no level or list check boxes.
    for (int k = 0; k < 7; ++k) {
      const BrowserNewRowIds& r = kBrowserNewRows[k];
      DDX_Text(pDX, r.offset, m_adoOffset[k]);
      DDX_Text(pDX, r.pulseWidth, m_adoPulseWidthUs[k]);
      DDX_Text(pDX, r.interval, m_anPulseInterval[k]);
      DDX_Text(pDX, r.groupWidth, m_anGroupWidth[k]);
      DDX_Text(pDX, r.groupInterval, m_anGroupInterval[k]);
      DDX_Control(pDX, r.powerTubes, m_cbPowerTubes[k]);
      DDX_Control(pDX, r.wireSpeed, m_cbSilkSpeed[k]);
      DDX_Control(pDX, r.voltage, m_cbVoltage[k]);
      DDX_Text(pDX, r.tracking, m_anTracking[k]);
      DDX_Text(pDX, r.limitSpeed, m_adoLimitSpeed[k]);
    }
    DDX_Control(pDX, IDC_DBB_TREE_USER, m_treeUser);
    DDX_Control(pDX, IDC_DBB_TREE_FACTORY, m_treeFactory);
  }
}

BOOL CDlgDataBaseNew_XP::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_variant == Variant::Other) return TRUE;  // no layout: nothing to show
  tagQytLayoutInfo layout;
  GetLayout(layout);
  m_nLevelCount = layout.m_nLevelCount;
  for (int i = 0; i < 12; ++i) m_anChoiceCount[i] = layout.m_nLevelChoices[i];
  m_strButtonFolder = layout.m_strButtonFolder;
  m_strDatabaseFile = layout.m_strDatabaseFile;
  // The qzw and vank descriptions give no ranges: the settings' ones stay.
  if (IsHobrek()) g_pDatabaseInstruction_Hobrek->Get_ValueRanges(m_ranges);
  else if (IsStandard()) g_pDatabaseInstruction_Normal->Get_ValueRanges(m_ranges);
  else if (m_variant == Variant::Dorum) g_pDatabaseInstruction_Dorum->Get_ValueRanges(m_ranges);
  // The result and the record count below are kept for SaveDatabase, which uses them to decide
  // whether the file may be written over.
  m_eLoad = m_db.Load_File(m_strDatabaseFile);
  m_nLoadedRecords = static_cast<int>(m_db.List(false).GetCount() + m_db.List(true).GetCount());
  MarkPresentChoices();
  // The trees must be filled before the search below, which selects the item of the record it
  // finds.
  FillTrees();

  CQytRecordList matches;
  // Looks in the opener's list for a record with the same choices. Only the first match counts,
  // and it's selected only if its values equal the table; otherwise the rows keep the opener's
  // values and no record is current.
  if (m_db.Find_MatchingRecords(matches, m_recInput, m_bUserList)) {
    tagQytRecord* first = matches.GetHead();
    if (IsRecordEqualTable(*first)) {
      m_pCurRecord = first;
      ShowRecord(*first, m_bExpanded);
      SelectRecordItem(ShownTree(), first->m_dwProcessNo);
    }
  }

  // Done after a matching record may have changed the rows, so the lists show the final values.
  FillCombos();
  SelectCombos(7);
  // The rows from the cut-count level's choice count on stay disabled.
  for (int k = m_anChoiceCount[CutLevel()]; k >= 0 && k < 7; ++k) EnableRow(k, false);
  EnableRows();
  m_bExpanded = 0;
  SizeWindow(kCollapsedCx, kCollapsedCy);
  m_treeFactory.SetBkColor(RGB(255, 201, 14));
  m_treeUser.SetBkColor(RGB(0, 255, 255));
  ShowList(m_bUserList);
  // Sends the rows to the screen again, since they may have changed after the exchange in the base
  // call.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgDataBaseNew_XP::OnOK() {
  if (m_variant == Variant::Other) {
    EndDialog(IDOK);
    return;
  }
  if (!UpdateData(TRUE)) return;
  // The rows go back into the opener's cut records: the same checks as Add and Update, so that
  // no value beyond its field (a negative one as a wrapped word) reaches a cut.
  if (!ValidateTable()) return;
  // Plain exchange doesn't read the lists, so their choices are taken over here, before the table
  // is compared with a record.
  ReadCombos();
  int missing = 0;
  if (!m_bExpanded) {
    // In the collapsed window the outcome depends on the first match. With none, the user is told
    // and the opener's parameters return to the table. An equal record becomes the current one. If
    // a record exists but differs, the typed values stand without a question.
    if (AllLevelsChosen(missing)) {
      tagQytRecord* first = FirstMatch();
      if (!first) {
        AfxMessageBox("数据库中没有查询到符合要求的加工参数, 已经返回原始参数!");
        LoadRecordIntoTable(m_recInput);
      } else if (IsRecordEqualTable(*first)) {
        m_pCurRecord = first;
      }
    }
  } else if (tagQytRecord* first = FirstMatch(); first && !IsRecordEqualTable(*first)) {
    // In the expanded window a difference is put to the user: Yes keeps the table as typed, No
    // loads the database record over it.
    if (AfxMessageBox("当前条件下的参数与数据库中的参数有所不同! \r\n \r\n 是否需要运用到轨迹对话框?", MB_YESNO) == IDNO)
      LoadRecordIntoTable(*first);
  }
  // The result isn't used: even if the file is left alone, the table goes back to the opener and
  // the dialog closes with OK.
  SaveDatabase();
  UpdateData(FALSE);
  EndDialog(IDOK);
}

bool CDlgDataBaseNew_XP::SaveDatabase() {
  // Checked when saving and not when loading, so a file that has appeared since a failed load is
  // protected as well. If no file exists, neither refusal below applies and a new one is written.
  const bool exists = GetFileAttributes(m_strDatabaseFile.c_str()) != INVALID_FILE_ATTRIBUTES;
  // A file that loaded with no records passes this test, as there is nothing in it to lose.
  if (exists && m_eLoad == QytLoadResult::Loaded && m_nLoadedRecords > 0 && !Qyt_ReadsRecordBodies()) {
    // Under this setting the records were listed blank: writing would replace them with blanks.
    CString text;
    text.Format("The records of the process database %s cannot be read under this machine setting.",
                m_strDatabaseFile.c_str());
    AfxMessageBox(text + "\nThe changes were not saved; the file was left as it is.", MB_ICONEXCLAMATION);
    return false;
  }
  if (m_eLoad != QytLoadResult::Loaded && exists) {
    // Whatever this run holds, the file itself was never read: writing would replace its records.
    CString text = m_db.Get_LoadMessage();
    if (text.IsEmpty()) text.Format("The process database %s could not be opened.", m_strDatabaseFile.c_str());
    AfxMessageBox(text + "\nThe changes were not saved; the file was left as it is.", MB_ICONEXCLAMATION);
    return false;
  }
  return m_db.Save_File(m_strDatabaseFile) != FALSE;
}

// Searches with the choices in m_recKey, in the list now in use, and gives null when nothing
// matches. The result is the database's own record and not a copy, so it must not be used after
// that record is deleted.
tagQytRecord* CDlgDataBaseNew_XP::FirstMatch() const {
  CQytRecordList matches;
  return m_db.Find_MatchingRecords(matches, m_recKey, m_bUserList) ? matches.GetHead() : nullptr;
}

// SWP_NOMOVE and SWP_NOZORDER make Windows ignore the two zeros and the null window, so only the
// size changes.
void CDlgDataBaseNew_XP::SizeWindow(int cx, int cy) { SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER); }

void CDlgDataBaseNew_XP::ShowOk(bool show) {
  // The test covers a template without an OK button.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The taper cut-parameter dialog's handlers: the cut count, a click on a cut row, the taper and
// shape controls, the database buttons, the cut-table file, and OK with its checks and the
// write-back into the path.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/params/generator/CutTableFile.h"
#include "common/params/generator/DlgCmdEditPathA3BitEdit.h"
#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/DlgCmdHS4AxisParamEx.h"
#include "common/params/generator/ParamLibraryOpener.h"
#include "common/procdb/SwitchWord.h"
#include "common/procdb/odbc/DlgDataBaseEdit_Dorum_DBUser.h"

namespace {
// LoadTaperOptions and SaveTaperOptions pair these keys with their members by index, so the order
// must stay the same in all three places.
constexpr const char* kOptionKeys[] = {"m_bOpenShape", "m_bBottomBig", "m_bBaseLevelBottom",
                                       "m_nDifferentCounter_MatchType"};

// Shown when the program offers no editor for a database button.
void ReportEditorMissing(DWORD language) {
  AfxMessageBox(language == 1 ? "该编辑器在此版本中不可用!" : "This editor is not available in this version!",
                MB_ICONINFORMATION);
}

void CopyRecords(CTrackParam* to, const CTrackParam* from) {
  // Both sides must be arrays of seven records, since all seven are copied whatever the cut count.
  // Copying bytes keeps each record's version mark, as in the library opener.
  for (int k = 0; k < 7; ++k) std::memcpy(to[k].Bytes(), from[k].Bytes(), sizeof(CTrackParam));
}
}  // namespace

// ---- the cut count ----

void CDlgCmdHS4AxisParamEx::OnChangeCutTimes() {
  // Writing the count into its control can raise the change notification again; the first flag
  // stops that re-entry. In process-type mode the count comes from the key, not from typing.
  if (m_bPushing || m_bProcessTypeMode) return;
  // Kept because UpdateData overwrites the member; the refusals below put this value back.
  const int old = m_nCutTimes;
  // The older and plug-in forms take any count here and restore it themselves; the 3-bit form
  // lets the exchange refuse it first.
  m_bLenientCount = m_mode != TaperDialogMode::Mursel3Bit;
  const BOOL read = UpdateData(TRUE);
  // Cleared before any return, so the leniency covers this one exchange and not a later one, such
  // as the one in OnOK.
  m_bLenientCount = false;
  if (!read) {
    // Only the 3-bit form gets its old count back on a failed read; the other forms leave the
    // typed text alone.
    if (m_mode == TaperDialogMode::Mursel3Bit) {
      m_nCutTimes = old;
      Push();
    }
    return;
  }
  // Skin 2 falls back to direction 2, so the refusal below cannot hit it.
  if (IsSkin(2) && m_GY_nOffsetType == 0) m_GY_nOffsetType = 2;
  if (m_GY_nOffsetType == 0) {
    m_nCutTimes = old;
    Push();
    Message(SharedText::PromptOffsetDirectionFirst);
    return;
  }
  // Seven is the size of the record array. A 0 or an 8 is replaced by the old count without a
  // message.
  if (m_nCutTimes < 1 || m_nCutTimes > 7) {
    m_nCutTimes = old;
    Push();
    return;
  }
  if (IsSkin(2)) {
    // The codes are numbered 0 to 6 first and ApplyOffsetDefaults runs over the same records
    // afterwards, so whatever it sets stands.
    if (CutTime().m_dwLoadDefaultOffset != 0)
      for (int k = 0; k < 7; ++k) m_oTrackParam[k].m_dwSwitchCode = DWORD(k);
    const int mode = OffsetMode();
    ApplyOffsetDefaults(m_oTrackParam, m_nCutTimes, mode, CutTime());
    // In mode 3 the path's own records are changed here too, at once and not at OK.
    if (mode == 3) ApplyOffsetDefaults(m_pPath->m_GY_oTrackParam, m_nCutTimes, mode, CutTime());
    FillAllRows(TaperRowFormat::FillCutRow);
  }
  ShowActiveRows();
}

// ---- a click on a cut row ----

INT_PTR CDlgCmdHS4AxisParamEx::RunRowEditor(const TaperRowChoice& choice, int r) {
  CTrackParam& cut = m_oTrackParam[r];
  // A copy, so that steering the opener's choice does not alter the settings the dialog itself
  // goes on using.
  CDialogSettings library = m_settings.m_base;
  // ChooseParamLibrary tests these flags ahead of the skin table. If the 3-bit flag stayed set, a
  // request for the HF library would open the 3-bit one, so both are cleared and only Library3Bit
  // sets its flag again.
  library.m_dwIsMurselHf = 0;
  library.m_dwDorum_DB15_Txd_Enable = 0;
  switch (choice.editor) {
    case TaperRowEditor::OneCut3Bit: {
      // The one-cut editors do not pass through the opener, so this one gets the unaltered
      // settings. The record goes in before DoModal and comes back only on IDOK.
      CDlgCmdEditPathA3BitEdit dlg(choice.templateId, m_settings.m_base);
      std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
      const INT_PTR result = dlg.DoModal();
      if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
      return result;
    }
    case TaperRowEditor::OneCutDorum: {
      CDlgCmdEditPath_EditSub_Dorum dlg(choice.templateId);
      std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
      const INT_PTR result = dlg.DoModal();
      if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
      return result;
    }
    // The libraries open through the one library opener, told which family to open.
    case TaperRowEditor::LibraryHF: library.m_dwOemSkin = 14; break;
    case TaperRowEditor::LibraryKTRV: library.m_dwOemSkin = 11; break;
    case TaperRowEditor::LibraryTornas: library.m_dwOemSkin = 10; break;
    case TaperRowEditor::LibraryKimbel: library.m_dwOemSkin = 13; break;
    case TaperRowEditor::LibraryPellix: library.m_dwOemSkin = 12; break;
    // The skin is left as the program has it. It must not be 17 or 50 here, as the opener turns
    // those away before it looks at this flag.
    case TaperRowEditor::Library3Bit: library.m_dwIsMurselHf = 1; break;
    // Skin 0 is in no entry of the opener's table, so the choice falls through to Base.
    case TaperRowEditor::LibraryBase: library.m_dwOemSkin = 0; break;
    case TaperRowEditor::None: return 0;
  }
  // Rows count from 0 and the opener from 1: row 2 opens cut 3. The offset stays editable and no
  // parent is given, both by default.
  return OpenParamLibrary(library, m_texts, r + 1, cut);
}

void CDlgCmdHS4AxisParamEx::OnClickCutList(NMHDR*, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  if (m_bProcessTypeMode) return;
  POSITION pos = m_listCut.GetFirstSelectedItemPosition();
  if (pos == nullptr) return;
  const int r = m_listCut.GetNextSelectedItem(pos);
  // Rows past the cut count are not editable: with three cuts only rows 0 to 2 open an editor. The
  // test against 6 protects the record array should the count ever exceed it.
  if (r < 0 || r > 6 || r >= m_nCutTimes) return;
  const TaperClickState state{m_mode,
                              Skin(),
                              Language(),
                              m_b3Bit,
                              DWORD(QuorlanInt("General", "IsMurselHf")),
                              DWORD(QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable")),
                              m_bProcessTypeMode};
  // The choice carries the editor, its template and the row layout to repaint with, so one
  // decision serves both the editing and the refill.
  const TaperRowChoice choice = ChooseTaperRowEditor(state);
  if (choice.editor == TaperRowEditor::None) return;
  if (RunRowEditor(choice, r) != IDOK) return;
  // The plug-in form repaints with the layout named by the choice, the other forms with the one
  // RowFormat works out. The edit stays in m_oTrackParam until OK writes it to the path.
  FillAllRows(m_mode == TaperDialogMode::Plugin ? choice.refill : RowFormat());
}

// ---- taper and shape controls ----

void CDlgCmdHS4AxisParamEx::OnTaperKind() {
  // Brings the newly clicked kind into m_zd_n4AxisType, which the lines below print and pass on.
  if (!UpdateData(TRUE)) return;
  CString line;
  line.Format("%d\n", m_zd_n4AxisType);
  kes::ui::Driver().Print(std::string(line));
  ShowArcCheck();
  if (IsPlugin() && Skin() != 2) ShowMatchType(m_zd_n4AxisType);
}

// Controls 469 and 470 exclude each other: each handler sets its own and clears the other, so
// clicking the one already set leaves it set. 473 and 474 work the same way.
void CDlgCmdHS4AxisParamEx::OnBottomBig() {
  SetChecked(469, true);
  SetChecked(470, false);
}
void CDlgCmdHS4AxisParamEx::OnTopBig() {
  SetChecked(470, true);
  SetChecked(469, false);
}
void CDlgCmdHS4AxisParamEx::OnBaseLevelTop() {
  SetChecked(473, true);
  SetChecked(474, false);
}
void CDlgCmdHS4AxisParamEx::OnBaseLevelBottom() {
  SetChecked(474, true);
  SetChecked(473, false);
}

void CDlgCmdHS4AxisParamEx::OnOpenShape() {
  if (!UpdateData(TRUE)) return;
  // Set after UpdateData, which could overwrite it, and then pushed so that the controls follow.
  m_GY_bIsNeiKong = -1;
  Push();
  const bool open = Checked(471);
  if (open) {
    Show(472, true);
    // The bottom or top choice is locked for an open shape. OnOK agrees with this: it sets
    // m_nTaperShape from 469 and 470 only when 471 is clear.
    Enable(469, false);
    Enable(470, false);
    for (int id : {201, 202, 203}) Show(id, true);
  } else {
    PositiveAngle();
    Show(472, false);
    Enable(469, true);
    Enable(470, true);
  }
}

void CDlgCmdHS4AxisParamEx::OnClosedShape() {
  if (!IsSkin(2)) return;
  SetChecked(471, false);
  // Reads the angle straight from its box, so an invalid entry in another field cannot block the
  // switch. Text that is no number gives 0, and a template without control 223 keeps the member's
  // value. This has to precede PositiveAngle.
  if (GetDlgItem(223) != nullptr) {
    CString text;
    GetDlgItemText(223, text);
    m_zd_doAngle = std::atof(text);
  }
  PositiveAngle();
  Show(472, false);
  Enable(469, true);
  Enable(470, true);
  for (int id : {201, 202, 203}) Show(id, false);
}

// ---- OK ----

BOOL CDlgCmdHS4AxisParamEx::CheckTaperSettings() {
  // The older form refuses what its messages say; the plug-in's checks keep their lower bounds at 0.
  const bool older = m_mode == TaperDialogMode::Horvik;
  // The checks stop at the first failure, so the user sees one message at a time. A radius of 1.0
  // is refused in the older form, whose lower bound is 1.5, but passes in the others.
  if (m_zd_doR1 < (older ? 1.5 : 0.0) || m_zd_doR1 > 100.0) {
    Message(SharedText::RangeGuideWheelRadius);
    return FALSE;
  }
  if (m_zd_doH2 < (older ? 20.0 : 0.0) || m_zd_doH2 > 800.0) {
    Message(SharedText::RangeGuideToTable);
    return FALSE;
  }
  // The sign is ignored: -50 passes just as 50 does, while 0 is refused.
  if (std::fabs(m_zd_doh) < 1.0 || std::fabs(m_zd_doh) > 1000.0) {
    Message(SharedText::RangeWorkpieceHeight);
    return FALSE;
  }
  // The limit depends on the form: 1500 is refused in the older one and accepted elsewhere.
  if (m_zd_doH1 > (older ? 1000.0 : 2000.0)) {
    Message(SharedText::ErrGuideDistanceBig);
    return FALSE;
  }
  return TRUE;
}

// Each cut from the third (the plug-in's form) or from the second (the others) must take a
// smaller offset than the cut before.
BOOL CDlgCmdHS4AxisParamEx::CheckOffsetOrder() {
  // Offsets 0.05, 0.05, 0.0 pass in the plug-in form, which first compares the third cut with the
  // second. The other forms refuse them and name cut 2, because equal offsets are not smaller.
  const int first = IsPlugin() ? 2 : 1;
  for (int i = first; i < m_nCutTimes && i < 7; ++i) {
    if (double{m_oTrackParam[i].m_doOffset} < double{m_oTrackParam[i - 1].m_doOffset}) continue;
    CString text;
    text.Format(m_texts.Text(SharedText::ErrPassOffsetInvalid), i + 1);
    AfxMessageBox(text);
    return FALSE;
  }
  return TRUE;
}

void CDlgCmdHS4AxisParamEx::NormaliseSwitchWord(CTrackParam& record, int q, int l, int c) {
  const tagSwitchGroups g = DecodeSwitchWord(record.m_dwBM0);
  // A word whose groups already match keeps its exact bits; otherwise it is rebuilt from the six
  // other groups. The rebuild puts in zeros, in step with the 0, 0, 0 that OnOK passes for q, l
  // and c.
  if (g.Q == q && g.L == l && g.C == c) return;
  record.m_dwBM0 = BuildSwitchWord(g.HP, 0, 0, g.FP, g.SV1, g.IP, g.FON, 0, g.TT);
}

void CDlgCmdHS4AxisParamEx::WriteToPath() {
  CTaperDefaults& p = *m_pPath;
  // The path stores the count less one: three cuts are written as 2, and 0 means a single cut.
  p.m_GY_nTimes = m_nCutTimes - 1;
  CopyRecords(p.m_GY_oTrackParam, m_oTrackParam);
  p.m_GY_bPauseBeforeTaiJie = m_GY_bPauseBeforeTaiJie != 0;
  p.m_GY_bPauseAfterTaiJie = m_GY_bPauseAfterTaiJie != 0;
  p.m_GY_doTaiJie = m_GY_doTaiJie;
  p.m_GY_nOffsetType = m_GY_nOffsetType;
  p.m_GY_doOffset = m_GY_doOffset;
  p.m_GY_bIsNeiKong = m_GY_bIsNeiKong != 0;
  p.m_GY_bTaiJieOneTime = m_GY_bTaiJieOneTime != 0;
  p.m_GY_doOffsetOfTaiJie = m_GY_doOffsetOfTaiJie;
  // Numbers the codes 1 to 7 in the path's copy only. The dialog's own records keep their codes,
  // which is why the copy above has to come first.
  if (IsPlugin() && Skin() != 2 && m_b3Bit == 0)
    for (int k = 0; k < 7; ++k) p.m_GY_oTrackParam[k].m_dwSwitchCode = DWORD(k + 1);
  // Depends on m_GY_nTimes written above: all seven records get 1 when there is more than one cut,
  // and 0 for a single cut.
  for (CTrackParam& r : p.m_GY_oTrackParam) r.m_byHFOn = p.m_GY_nTimes != 0 ? 1 : 0;
  p.m_zd_doH1 = m_zd_doH1;
  p.m_zd_doH2 = m_zd_doH2;
  p.m_zd_doh = m_zd_doh;
  p.m_zd_doR1 = m_zd_doR1;
  // Both radii take the one value that CheckTaperSettings has tested.
  p.m_zd_doR2 = m_zd_doR1;
  p.m_zd_doAngle = m_zd_doAngle;
  p.m_zd_n4AxisType = m_zd_n4AxisType;
  p.m_zd_nMachineType = m_zd_nMachineType;
  p.m_zd_nAngleOrRadius = m_zd_nAngleOrRadius;
}

void CDlgCmdHS4AxisParamEx::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A failed check leaves the dialog open before this handler has written to the path or to any
  // settings file.
  if (!CheckTaperSettings() || !CheckOffsetOrder()) return;
  if (IsPlugin()) {
    const int db15 = QuorlanInt("General", "m_dwDorum_DB15_Txd_Enable");
    // Runs before WriteToPath so that the path receives the normalised words. Skin 12 is left out:
    // its m_dwBM0 has a layout of its own, which FillRow reads with HFPellix_Unpack.
    if ((db15 != 0 && Skin() != 12) || (db15 == 0 && m_dwDorum_DB15_Txd_Enable_DB == 1 && Skin() == 8))
      for (CTrackParam& r : m_oTrackParam) NormaliseSwitchWord(r, 0, 0, 0);
  }
  WriteToPath();
  if (IsPlugin()) {
    // With neither box set the path keeps the base level it had.
    if (Checked(473)) m_pPath->m_zd_nTopIsBaseLevel = 1;
    else if (Checked(474)) m_pPath->m_zd_nTopIsBaseLevel = 0;
    m_bBaseLevelBottom = Checked(474) ? 1 : 0;
    m_bBottomBig = Checked(469) ? 1 : 0;
    CTaperCutTimeValues& ct = CutTime();
    // Cleared first, so a shape from an earlier OK does not linger. Only a closed shape on skin 2
    // sets it again, to 1 for control 469 or 2 for 470.
    ct.m_nTaperShape = 0;
    ct.m_bOpenShape = Checked(471) ? 1 : 0;
    m_bOpenShape = ct.m_bOpenShape;
    ct.m_zd_is4AxisErr = Checked(212) ? 1 : 0;
    if (Skin() == 2 && !Checked(471)) {
      if (Checked(469)) ct.m_nTaperShape = 1;
      else if (Checked(470)) ct.m_nTaperShape = 2;
    }
    // Comes after the fields of ct are complete. Without a store the values remain in ct only.
    if (m_settings.m_pStore != nullptr) m_settings.m_pStore->Save(ct);
  }
  // Takes its values from the path, so it must follow WriteToPath and the base-level choice above.
  WriteDefaultHFParam4Axis(*m_pPath, m_settings.m_strVoskArxFile, m_mode != TaperDialogMode::Horvik);
  if (IsPlugin()) {
    // Saves the members, which is why the boxes were copied into them further up.
    SaveTaperOptions();
    if (Skin() == 50) SaveNewDatabaseKeys();
  }
  // Closes the dialog with IDOK, so it stays last.
  CDialog::OnOK();
}

// ---- INI keys of the dialog ----

void CDlgCmdHS4AxisParamEx::LoadTaperOptions() {
  // Listed in the order of kOptionKeys. A missing key sets its member to 0.
  int* members[] = {&m_bOpenShape, &m_bBottomBig, &m_bBaseLevelBottom, &m_nDifferentCounter_MatchType};
  for (int i = 0; i < 4; ++i)
    *members[i] = GetPrivateProfileInt(kTaperDefaultsSection, kOptionKeys[i], 0, m_settings.m_strVoskArxFile);
}

void CDlgCmdHS4AxisParamEx::SaveTaperOptions() {
  const int values[] = {m_bOpenShape, m_bBottomBig, m_bBaseLevelBottom, m_nDifferentCounter_MatchType};
  for (int i = 0; i < 4; ++i) {
    // Sixteen characters suffice for a 32-bit int: -2147483648 takes eleven and the terminator
    // one.
    char text[16];
    std::snprintf(text, sizeof text, "%d", values[i]);
    WritePrivateProfileString(kTaperDefaultsSection, kOptionKeys[i], text, m_settings.m_strVoskArxFile);
  }
}

void CDlgCmdHS4AxisParamEx::LoadNewDatabaseKeys() {
  // Only a stored 1 counts as set; 2, for instance, reads as 0.
  m_bParamIsInUserDB = QuorlanInt("NewDatabase", "m_bParamIsInUserDB") == 1 ? 1 : 0;
  for (int i = 0; i < 12; ++i) {
    char key[48];
    std::snprintf(key, sizeof key, "m_byParamType_DatabaseNew_%d", i);
    m_byParamType_DatabaseNew[i] = BYTE(QuorlanInt("NewDatabase", key));
  }
}

void CDlgCmdHS4AxisParamEx::SaveNewDatabaseKeys() {
  // The counterpart of LoadNewDatabaseKeys: section and key names must match there, or the choices
  // would not be found again.
  const CString file = m_settings.m_strDataFolder + "\\Quorlan.INI";
  WritePrivateProfileString("NewDatabase", "m_bParamIsInUserDB", m_bParamIsInUserDB ? "1" : "0", file);
  for (int i = 0; i < 12; ++i) {
    char key[48], value[16];
    std::snprintf(key, sizeof key, "m_byParamType_DatabaseNew_%d", i);
    std::snprintf(value, sizeof value, "%d", int(m_byParamType_DatabaseNew[i]));
    WritePrivateProfileString("NewDatabase", key, value, file);
  }
}

// ---- database buttons ----

void CDlgCmdHS4AxisParamEx::OnToDatabase() {
  if (!UpdateData(TRUE)) return;
  const TaperDbChoice choice = ChooseTaperDbEditor(Skin(), m_dwDorum_DB15_Txd_Enable_DB);
  if (choice.editor == TaperDbEditor::DorumUser) {
    CDlgDataBaseEdit_Dorum_DBUser dlg(choice.templateId, m_settings.m_base, m_texts, nullptr);
    dlg.m_doWireComp = m_GY_doOffset;
    dlg.m_nCutCount = m_nCutTimes;
    CopyRecords(dlg.m_oTrackParam, m_oTrackParam);
    dlg.m_strKey = m_strType;
    // Both conditions are needed. After an OK without a successful query the dialog's values are
    // dropped and only the Push below runs.
    if (dlg.DoModal() == IDOK && dlg.m_bQueryOk) {
      m_strType = dlg.m_strKey;
      m_GY_doOffset = dlg.m_doWireComp;
      m_nCutTimes = dlg.m_nCutCount;
      CopyRecords(m_oTrackParam, dlg.m_oTrackParam);
      // Needs the new key, so it follows the assignment of m_strType. It also sets m_nCutTimes
      // again, this time from the key.
      FillProcessTypeRow(DWORD(std::atoi(m_strType)));
      // Remembers the key for SetupProcessTypeMode, which reads it when the mode is next set up.
      WritePrivateProfileString("DefaultHFParam", "m_strType_path4Axis", m_strType, m_settings.m_strVoskArxFile);
    }
    Push();
    return;
  }
  if (choice.editor == TaperDbEditor::None) return;
  if (m_settings.m_pEditors == nullptr) {
    ReportEditorMissing(Language());
    return;
  }
  CTaperDbHandover data;
  data.m_doWireComp = m_GY_doOffset;
  // The member can be -1, as OnOpenShape sets it; the hand-over knows only 0 and 1, so -1 goes in
  // as 1.
  data.m_nInnerHole = m_GY_bIsNeiKong != 0 ? 1 : 0;
  data.m_nCutCount = m_nCutTimes;
  CopyRecords(data.m_oTrackParam, m_oTrackParam);
  const INT_PTR result = choice.editor == TaperDbEditor::KT ? m_settings.m_pEditors->EditKT(data)
                                                            : m_settings.m_pEditors->EditVarsen(data);
  // The editor worked on the hand-over, so any other result leaves the dialog's values untouched.
  if (result == IDOK) {
    m_GY_doOffset = data.m_doWireComp;
    m_GY_bIsNeiKong = data.m_nInnerHole == 1 ? 1 : 0;
    m_nCutTimes = data.m_nCutCount;
    CopyRecords(m_oTrackParam, data.m_oTrackParam);
    // The rows follow the editor's records after every editor, the Varsen one included.
    FillAllRows(RowFormat());
    ShowActiveRows();
  }
  Push();
  // Must follow the Push, since the handler reads the count back from the control. It runs after a
  // cancel as well.
  if (choice.editor == TaperDbEditor::KT) OnChangeCutTimes();
}

void CDlgCmdHS4AxisParamEx::OnNewDatabase() {
  if (Skin() != 50) return;
  if (m_settings.m_pEditors == nullptr) {
    ReportEditorMissing(Language());
    return;
  }
  // Unlike the hand-over above, the count, choice bytes, records and flag are the dialog's own
  // members passed by reference, so there is nothing to copy back.
  if (m_settings.m_pEditors->EditNewDatabase(m_nCutTimes, m_byParamType_DatabaseNew, m_oTrackParam,
                                             m_bParamIsInUserDB) != IDOK)
    return;
  FillAllRows(TaperRowFormat::Skin50);
  Push();
  // Puts the new count through the same checks as a typed one, after the Push has placed it in the
  // control.
  OnChangeCutTimes();
}

// ---- countersink and variable-taper modes ----

void CDlgCmdHS4AxisParamEx::SetupCountersinkPart() {
  // Disabled for the taper part and the straight part alike; the straight part then hides most of
  // these controls and a few more.
  for (int id : {469, 470, 207, 210, 249, 250, 251, 219, 471, 474, 473, 212, 223}) Enable(id, false);
  if (m_bStraightPart)
    for (int id : {421, 240, 217, 218, 219, 220, 223, 249, 250, 251, 212, 469, 470, 473, 474}) Show(id, false);
  // Languages 2 and 4 share the English title, 3 has the Russian one and the rest get the Chinese.
  const bool en = Language() == 2 || Language() == 4, ru = Language() == 3;
  if (m_bStraightPart)
    SetWindowText(en ? "parameter settings of straight par" : ru ? "Настройка параметров прямой части" : "直伸段参数设置");
  else
    SetWindowText(en ? "parameter settings of taper part" : ru ? "Настройка параметров конусной части" : "锥度段参数设置");
}

void CDlgCmdHS4AxisParamEx::SetupVariableTaperEdit() {
  // The type goes into the path and not into the member m_zd_n4AxisType, which WriteToPath stores
  // in the same field on OK.
  m_pPath->m_zd_n4AxisType = 2;
  Enable(249, false);
  Enable(250, false);
  Enable(223, false);
  SetWindowText("变锥锥度参数设置");
}

// ---- the cut-table file ----

void CDlgCmdHS4AxisParamEx::OnSaveTable() { SaveCutTableByDialog(m_oTrackParam, m_nCutTimes, this); }

void CDlgCmdHS4AxisParamEx::OnLoadTable() {
  UpdateData(TRUE);  // the result is not used
  CCutTableRead read;
  // If no table is loaded, the count and the records stay as they were.
  if (!LoadCutTableByDialog(read, m_texts.Text(SharedText::ErrParamFile), this)) return;
  m_nCutTimes = int(read.m_lines.size());
  if (m_nCutTimes > 7) m_nCutTimes = 1;
  Push();
  // Must run before the table is applied: on skin 2 it rewrites codes and offsets with defaults,
  // which would replace the values from the file. It reads the count from the control, hence the
  // Push before it.
  OnChangeCutTimes();
  ApplyCutTableRead(read, m_oTrackParam, m_nCutTimes, Skin() == 6);
  // Repaints because the rows drawn so far predate the values just applied.
  FillAllRows(TaperRowFormat::FillCutRow);
}

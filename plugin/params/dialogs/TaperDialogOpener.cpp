/*
 * Builds the settings record that links the plug-in to the shared taper dialog.
 * PluginTaperDialogSettings copies the module's current settings into a static value block and
 * hands out pointers to it, to a store and to the database editors. The store writes three fields
 * back to the module's settings and saves; the editors open a process-database dialog and return
 * its values on IDOK. g_pVFParam, g_pGlobalParam and g_pLangStrings must be set up before any of
 * this runs.
 */
#include "plugin/params/dialogs/TaperDialogOpener.h"

#include <cstring>

#include "plugin/core/CommonSeams.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/DlgCmdEditPath.h"
#include "plugin/procdb/makers/CutTable.h"
#include "plugin/procdb/makers/DlgDataBaseNew_XP.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_KT.h"
#include "plugin/procdb/makers/DlgDataBaseEdit_Varsen.h"
#include "plugin/procdb/makers/KtTemplate.h"
#include "plugin/procdb/makers/VarsenTemplates.h"

namespace {

void CopyRecords(CTrackParam* to, const CTrackParam* from) {
  for (int k = 0; k < 7; ++k) std::memcpy(to[k].Bytes(), from[k].Bytes(), sizeof(CTrackParam));
}

// The offset settings of the module as the dialog reads them.
CTaperCutTimeValues FromCutTimeParam(const CCutTimeParam& p) {
  CTaperCutTimeValues v;
  v.m_dwLoadDefaultOffset = p.m_dwLoadDefaultOffset;
  // The first index is the number of cuts minus one, the second the cut minus one, and entries
  // without a setting are zero. The second cut of three lands in [2][1].
  const double offsets[3][3] = {{p.m_doOffset_CutTime_1_1},
                                {p.m_doOffset_CutTime_2_1, p.m_doOffset_CutTime_2_2},
                                {p.m_doOffset_CutTime_3_1, p.m_doOffset_CutTime_3_2, p.m_doOffset_CutTime_3_3}};
  const int codes[3][3] = {{p.m_nSwitchCode_CutTime_1_1},
                           {p.m_nSwitchCode_CutTime_2_1, p.m_nSwitchCode_CutTime_2_2},
                           {p.m_nSwitchCode_CutTime_3_1, p.m_nSwitchCode_CutTime_3_2, p.m_nSwitchCode_CutTime_3_3}};
  // The block copies need the arrays of v to have this same 3 by 3 shape and element type.
  std::memcpy(v.m_doOffset_CutTime, offsets, sizeof offsets);
  std::memcpy(v.m_nSwitchCode_CutTime, codes, sizeof codes);
  v.m_zd_is4AxisErr = p.m_zd_is4AxisErr;
  // The names differ on the two sides; Save has to reverse the same pairs.
  v.m_nTaperShape = p.m_bTaperRunFlag;
  v.m_bOpenShape = p.m_bOpenContour;
  return v;
}

// The run-time fields and the pairing switch back into the module's settings, then saved.
class CPluginTaperStore : public CTaperSettingsStore {
 public:
  // Only these three fields go back; the offsets and switch codes that FromCutTimeParam copied in
  // are not written.
  void Save(const CTaperCutTimeValues& v) override {
    g_pVFParam->m_bTaperRunFlag = v.m_nTaperShape;
    g_pVFParam->m_bOpenContour = v.m_bOpenShape;
    g_pVFParam->m_zd_is4AxisErr = v.m_zd_is4AxisErr;
    g_pGlobalParam->Save();
  }
};

class CPluginTaperEditors : public CTaperDatabaseEditors {
 public:
  INT_PTR EditKT(CTaperDbHandover& data) override {
    CDlgDataBaseEdit_KT dlg(IDD_DB_EDIT_KT, PluginDialogSettings(), PluginTexts(), nullptr);
    dlg.m_nTimes = data.m_nCutCount;
    CopyRecords(dlg.m_oTrackParam, data.m_oTrackParam);
    dlg.m_nInnerHole = data.m_nInnerHole;
    dlg.m_doWireComp = data.m_doWireComp;
    const INT_PTR result = dlg.DoModal();
    // On any result but IDOK the handover stays as it was and the caller gets that result
    // unchanged.
    if (result != IDOK) return result;
    data.m_nCutCount = dlg.m_nTimes;
    CopyRecords(data.m_oTrackParam, dlg.m_oTrackParam);
    data.m_nInnerHole = dlg.m_nInnerHole;
    data.m_doWireComp = dlg.m_doWireComp;
    return result;
  }
  INT_PTR EditVarsen(CTaperDbHandover& data) override {
    CDlgDataBaseEdit_Varsen_New dlg(IDD_DB_EDIT_VARSEN);
    dlg.m_nCutCount = data.m_nCutCount;
    // This dialog names the shared values differently: m_doCompensation is the handover's
    // m_doWireComp and m_nIsNeiKong its m_nInnerHole. The copy back must keep the same pairing.
    dlg.m_doCompensation = data.m_doWireComp;
    dlg.m_nIsNeiKong = data.m_nInnerHole;
    CopyRecords(dlg.m_aCutParam, data.m_oTrackParam);
    const INT_PTR result = dlg.DoModal();
    if (result != IDOK) return result;
    data.m_nCutCount = dlg.m_nCutCount;
    data.m_doWireComp = dlg.m_doCompensation;
    data.m_nInnerHole = dlg.m_nIsNeiKong;
    CopyRecords(data.m_oTrackParam, dlg.m_aCutParam);
    return result;
  }
  // The process database browser of OEM skin 50; it works on copies, so Cancel changes nothing.
  INT_PTR EditNewDatabase(int& nCuts, BYTE (&choice)[12], CTrackParam (&records)[7], BYTE& userDb) override {
    CDlgDataBaseNew_XP dlg;
    BYTE choices[12];
    std::memcpy(choices, choice, sizeof choices);
    CTrackParam cuts[7];
    CopyRecords(cuts, records);
    dlg.SetParamIn(nCuts, choices, cuts, userDb);
    const INT_PTR result = dlg.DoModal();
    if (result != IDOK) return result;
    // nCuts and userDb are written here directly, without a local copy, so this call has to wait
    // for IDOK.
    dlg.GetParamOut(&nCuts, choices, cuts, &userDb);
    std::memcpy(choice, choices, sizeof choices);
    CopyRecords(records, cuts);
    return result;
  }
  void InitNewDatabaseColumns(CListCtrl& list) override { InitListColumns_NewDatabase(list); }
  void FillNewDatabaseRow(int nRow, const CTrackParam& record, CListCtrl& list) override {
    FillListRow_NewDatabase(nRow, record, list);
  }
};

}  // namespace

CTaperDialogSettings PluginTaperDialogSettings() {
  // Static, because the returned record carries the addresses of these objects. Each call
  // refreshes s_cutTime, so a record from an earlier call sees the new values too.
  static CTaperCutTimeValues s_cutTime;
  static CPluginTaperStore s_store;
  static CPluginTaperEditors s_editors;
  s_cutTime = FromCutTimeParam(*g_pVFParam);
  CTaperDialogSettings settings;
  settings.m_base = PluginDialogSettings();
  settings.m_mode = TaperDialogMode::Plugin;
  settings.m_strVoskArxFile.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  settings.m_strDataFolder = g_pLangStrings->m_strDataPath;
  settings.m_pCutTime = &s_cutTime;
  settings.m_pStore = &s_store;
  settings.m_pEditors = &s_editors;
  return settings;
}

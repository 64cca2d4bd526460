/*
 * Holds the module's single settings object and moves it to and from VoskArx.INI. Load and Save
 * walk the same key table, where each row's kind decides how its value is converted, so a setting
 * is added by adding a row. Load also fills the multi-cut record behind g_pVFParam and reads the
 * passwords and value ranges outside that table, which is why Save leaves those alone. The paths
 * in g_pLangStrings must be set before either is called.
 */
#include "plugin/core/GlobalParam.h"

#include "platform/win/win32.h"
#include "plugin/core/CutTimeParam.h"
#include "plugin/core/GlobalParamKeys.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/SettingText.h"

namespace {

CGlobalParam s_globalParam;

const char kSection[] = "CGlobalParam";
// The passwords of a new .qyt process database unless the settings name others.
const char kQytDefaultPassword[] = "000000";

// Built afresh from m_strArxPath on each call. This is a different folder setting from the data
// path that locates Quorlan.INI.
CString SettingsFile() {
  CString strFile;
  strFile.Format("%s\\VoskArx.INI", (LPCTSTR)g_pLangStrings->m_strArxPath);
  return strFile;
}

}  // namespace

CGlobalParam* const g_pGlobalParam = &s_globalParam;

// Values in force until Load runs. Keys missing from the file take the defaults of the key tables,
// not these, so the two should agree.
CGlobalParam::CGlobalParam()
    : m_dwLanguageID(1),
      m_dwOemSkin(0),
      m_doTlrc_PickPoint(0.005),
      m_doClearAngleMax(2.0943951023931953),
      m_doClearAngleDist(0.5),
      m_doXieQieDist(0.0),
      m_dwClearAngle_IsAngleCenter(1),
      m_doHeightMin(0.0),
      m_doHeightMax(0.0),
      m_doEfficiencyMin(0.0),
      m_doEfficiencyMax(0.0),
      m_doRoughnessMin(0.0),
      m_doRoughnessMax(0.0),
      m_bIgnoreMaterial(FALSE),
      m_bIgnoreHeight(FALSE),
      m_bIgnoreEfficiency(FALSE),
      m_bIgnoreRoughness(FALSE),
      m_bFactPassOK(0),
      m_bUserPassOK(0),
      m_strQytFactoryPassword(kQytDefaultPassword),
      m_strQytUserPassword(kQytDefaultPassword),
      m_doCalcFeeHeight(20.0),
      m_doCalcFeeMoneyPerMM2(1.0),
      m_bQingJiao1(0),
      m_bQingJiao2(0),
      m_bQingJiao3(0),
      m_bQingJiao4(0),
      m_bQingJiao5(0),
      m_bQingJiao6(0),
      m_bQingJiao7(0),
      m_bChkPickOffsetDir(0),
      m_bChkNeiKongQieRuDian(0),
      m_bChkWaitAtClearAngle(0),
      m_dwClearAngleWaitMS(2000),
      m_doH1(300.0),
      m_doH2(70.0),
      m_doR1(15.5),
      m_nMachineType(0),
      m_doTlrc_Contiguous(0.0005),
      m_doTlrc_SameLine(0.0005),
      m_doTlrc_SameArc(0.0005),
      m_bCrossCheck(true),
      m_nCrossCheck_Num(4),
      m_bCrossCheck_All(true),
      m_bCrossCheck_First(false),
      m_bCrossCheck_Deal_Delete(false),
      m_bCrossCheck_Deal_ToPoint(true),
      m_bCrossCheck_Deal_ByNum(true),
      m_bCrossCheck_Deal_ByLength(false),
      m_doClearAngleLimit(160.0),
      m_bTaiJie_NeiKong(false),
      m_bNewVersion(false),
      m_bTaperVersion_Mid(true),
      m_bDisTipInPath(true),
      m_bDbVariantA(false),
      m_bDbVariantB(false),
      m_bSelvar(false),
      m_doRange_General_Min_Offset(0.0),
      m_doRange_General_Max_Offset(1.0),
      m_doRange_General_Min_PulseWidth(0.0),
      m_doRange_General_Max_PulseWidth(255.0),
      m_dwRange_General_Min_PulseInterval(0),
      m_dwRange_General_Max_PulseInterval(31),
      m_dwRange_General_Min_Group(0),
      m_dwRange_General_Max_Group(31),
      m_dwRange_General_Min_GroupInterval(0),
      m_dwRange_General_Max_GroupInterval(31),
      m_dwRange_General_Min_VFSpeed(0),
      m_dwRange_General_Max_VFSpeed(250),
      m_doRange_General_Min_MaxSpeed(0.0),
      m_doRange_General_Max_MaxSpeed(500.0),
      m_doRange_NewDataBase_Min_Offset(0.0),
      m_doRange_NewDataBase_Max_Offset(1.0),
      m_doRange_NewDataBase_Min_TON(0.0),
      m_doRange_NewDataBase_Max_TON(255.0),
      m_dwRange_NewDataBase_Min_TOFF(0),
      m_dwRange_NewDataBase_Max_TOFF(31),
      m_dwRange_NewDataBase_Min_GPON(0),
      m_dwRange_NewDataBase_Max_GPON(31),
      m_dwRange_NewDataBase_Min_GPOFF(0),
      m_dwRange_NewDataBase_Max_GPOFF(31),
      m_dwRange_NewDataBase_Min_SV2(0),
      m_dwRange_NewDataBase_Max_SV2(250),
      m_doRange_NewDataBase_Min_LimitSpeed(0.0),
      m_doRange_NewDataBase_Max_LimitSpeed(500.0) {}

CGlobalParam::~CGlobalParam() {}

void CGlobalParam::Load() {
  g_pVFParam->Load();

  CString strQuorlanIni;
  strQuorlanIni.Format("%s\\Quorlan.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  // Comes from Quorlan.INI, which Save never writes, so a change made in memory lasts only until
  // the next Load.
  m_dwOemSkin = GetPrivateProfileInt("General", "m_dwOemSkin", 0, strQuorlanIni);

  const CString strFile = SettingsFile();
  for (size_t i = 0; i < g_nGlobalParamKeys; i++) {
    const GlobalParamKey& key = g_globalParamKeys[i];
    switch (key.kind) {
      case GlobalParamKeyKind::kTextDouble:
        this->*key.pDouble = SettingTextToDouble(ReadProfileText(kSection, key.pszKey, key.pszDefault, strFile));
        break;
      case GlobalParamKeyKind::kTextInt:
        // Differs from kInt only in reading: the value passes through SettingTextToInt with a text
        // default. Save writes both kinds alike.
        this->*key.pInt = SettingTextToInt(ReadProfileText(kSection, key.pszKey, key.pszDefault, strFile));
        break;
      case GlobalParamKeyKind::kText:
        // Read whole: a longer list would otherwise lose its tail (or half a character).
        this->*key.pString = ReadProfileTextWhole(kSection, key.pszKey, key.pszDefault, strFile);
        break;
      case GlobalParamKeyKind::kInt:
        this->*key.pInt = static_cast<int>(GetPrivateProfileInt(kSection, key.pszKey, key.nDefault, strFile));
        break;
      case GlobalParamKeyKind::kEqualsOne:
        // Only 1 counts as true. A file value of 2 loads as false, and the next Save then stores
        // 0.
        this->*key.pBool = static_cast<int>(GetPrivateProfileInt(kSection, key.pszKey, key.nDefault, strFile)) == 1;
        break;
      // This row belongs to the multi-cut record, not to this object. It also brings in
      // z_dwVF_CorvelType from Quorlan.INI, so that member is refreshed only while the table holds
      // a row of this kind.
      case GlobalParamKeyKind::kIs4AxisErr:
        g_pVFParam->m_zd_is4AxisErr = SettingTextToInt(ReadProfileText(kSection, key.pszKey, key.pszDefault, strFile));
        g_pVFParam->z_dwVF_CorvelType =
            static_cast<int>(GetPrivateProfileInt("General", "z_dwVF_CorvelType", 0, strQuorlanIni));
        break;
    }
  }
  // The two flags are exact opposites, so First is derived once the loop has settled All: a stored
  // 1 for All gives First = false. Any value First had before is overwritten.
  m_bCrossCheck_First = !m_bCrossCheck_All;
  // Read by name instead of through a table row, since Save writes back every row it finds there.
  m_strQytFactoryPassword = ReadProfileTextWhole(kSection, "m_strQytFactoryPassword", kQytDefaultPassword, strFile);
  m_strQytUserPassword = ReadProfileTextWhole(kSection, "m_strQytUserPassword", kQytDefaultPassword, strFile);

  LoadRange_General();
  LoadRange_NewDataBase();
}

namespace {

// Works for both range tables: the member pointer in each row picks the limit to fill, and a null
// pDouble means the row uses pDword and the numeric default.
void LoadRanges(CGlobalParam& param, const GlobalParamRangeKey* keys, size_t n) {
  const CString strFile = SettingsFile();
  for (size_t i = 0; i < n; i++) {
    const GlobalParamRangeKey& key = keys[i];
    if (key.pDouble != nullptr) {
      // Read as a number, so that a limit such as 1.5 keeps its decimals.
      param.*key.pDouble = SettingTextToDouble(ReadProfileText(kSection, key.pszKey, key.pszDefault, strFile));
    } else {
      param.*key.pDword = GetPrivateProfileInt(kSection, key.pszKey, key.nDefault, strFile);
    }
  }
}

}  // namespace

// Public like its twin below, so one group of limits can be read again without disturbing the
// other settings.
void CGlobalParam::LoadRange_General() { LoadRanges(*this, g_rangeKeysGeneral, g_nRangeKeysGeneral); }

void CGlobalParam::LoadRange_NewDataBase() { LoadRanges(*this, g_rangeKeysNewDataBase, g_nRangeKeysNewDataBase); }

// Mirrors the switch in Load, so a new kind needs a case in both. Each row is written to the file
// separately, and keys of the section that have no row keep their values.
void CGlobalParam::Save() {
  const CString strFile = SettingsFile();
  for (size_t i = 0; i < g_nGlobalParamKeys; i++) {
    const GlobalParamKey& key = g_globalParamKeys[i];
    CString strValue;
    switch (key.kind) {
      case GlobalParamKeyKind::kTextDouble:
        // Written exactly: six decimals would turn a tolerance below 5e-7 into 0.
        strValue = FormatSettingDouble(this->*key.pDouble);
        break;
      case GlobalParamKeyKind::kTextInt:
      case GlobalParamKeyKind::kInt:
        strValue.Format("%d", this->*key.pInt);
        break;
      case GlobalParamKeyKind::kText:
        strValue = this->*key.pString;
        break;
      case GlobalParamKeyKind::kEqualsOne:
        // Written as 1 or 0 because Load accepts nothing but 1 as true.
        strValue.Format("%d", (this->*key.pBool) ? 1 : 0);
        break;
      case GlobalParamKeyKind::kIs4AxisErr:
        // Only m_zd_is4AxisErr is stored; the wire-speed type that Load reads in the same case
        // stays as Quorlan.INI has it.
        strValue.Format("%d", g_pVFParam->m_zd_is4AxisErr);
        break;
    }
    // An empty string leaves the key in place with no value. Windows would delete the key only if
    // given a null pointer.
    WritePrivateProfileString(kSection, key.pszKey, strValue, strFile);
  }
}

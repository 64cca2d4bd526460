/*
 * Holds the module's single record of multi-cut defaults and fills it from two INI files in the
 * data folder. Load takes one value from VF.INI, then walks the key table over NarbeCorvel.INI;
 * CGlobalParam::Load calls it and sets two more members itself.
 */
#include "plugin/core/CutTimeParam.h"

#include "platform/mfc/mfc.h"
#include "platform/win/win32.h"
#include "plugin/core/CutTimeParamKeys.h"
#include "plugin/core/LangStrings.h"
#include "plugin/core/SettingText.h"

namespace {
CCutTimeParam s_cutTimeParam;
}
CCutTimeParam* const g_pVFParam = &s_cutTimeParam;

// These values hold until Load runs. For members in the key table they match the defaults there,
// so change both together.
CCutTimeParam::CCutTimeParam()
    : z_dwVF_CorvelType(0),
      m_dwVFTable(0),
      m_bTaperRunFlag(0),
      m_bOpenContour(0),
      m_zd_is4AxisErr(0),
      m_dwLoadDefaultOffset(1),
      m_dwNoPauseAtSkip(0),
      m_doOffset_CutTime_1_1(0.0),
      m_nSwitchCode_CutTime_1_1(0),
      m_doOffset_CutTime_2_1(0.05),
      m_doOffset_CutTime_2_2(0.0),
      m_nSwitchCode_CutTime_2_1(0),
      m_nSwitchCode_CutTime_2_2(4),
      m_doOffset_CutTime_3_1(0.05),
      m_doOffset_CutTime_3_2(0.015),
      m_doOffset_CutTime_3_3(0.0),
      m_nSwitchCode_CutTime_3_1(0),
      m_nSwitchCode_CutTime_3_2(2),
      m_nSwitchCode_CutTime_3_3(5) {}

CCutTimeParam::~CCutTimeParam() {}

void CCutTimeParam::Load() {
  CString strFile;
  strFile.Format("%s\\VF.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  m_dwVFTable = static_cast<int>(GetPrivateProfileInt("VF_Table", "VF_00", 0, strFile));

  strFile.Format("%s\\NarbeCorvel.INI", (LPCTSTR)g_pLangStrings->m_strDataPath);
  for (size_t i = 0; i < g_nCutTimeParamKeys; i++) {
    const CutTimeParamKey& key = g_cutTimeParamKeys[i];
    if (key.pInt != nullptr) {
      this->*key.pInt = static_cast<int>(GetPrivateProfileInt("General", key.pszKey, key.nDefault, strFile));
    } else {
      // Read as text because GetPrivateProfileInt stops at the decimal point: 0.05 would come back
      // as 0.
      CString strValue = ReadProfileText("General", key.pszKey, key.pszDefault, strFile);
      this->*key.pDouble = SettingTextToDouble(strValue);
    }
  }
}

/*
 * Connects shared code to the module's own string set and settings object. Texts go through a
 * table that pairs each shared id with a string member, and the lookup reads that member from
 * g_pLangStrings at the moment of the call. Dialog settings are gathered into a record that is
 * mostly a snapshot, taken from g_pGlobalParam, g_pLangStrings and Quorlan.INI. The record also
 * carries two pointers back into the module, one to a live flag and one to a query store that
 * loads and saves the filter through g_pGlobalParam.
 */
#include "plugin/core/CommonSeams.h"

#include <iterator>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

namespace {

// Which member of the string set answers each shared text.
struct SharedTextSource {
  SharedText id;
  CString CLangStrings::*member;
};

// Rows are matched by id, so their order is free, and if an id appeared twice the first row would
// win. A new SharedText value needs a row here, or its text comes back empty. Member names don't
// always mirror the id: DbRangeWireComp is answered by m_strRangeWireOffset.
const SharedTextSource kSources[] = {
    {SharedText::DataFolder, &CLangStrings::m_strDataPath},
    {SharedText::ExeFolder, &CLangStrings::m_strExePath},
    {SharedText::StartControllerFailed, &CLangStrings::m_strErrStartController},
    {SharedText::HighVoltage, &CLangStrings::m_strHighVoltage},
    {SharedText::LowVoltage, &CLangStrings::m_strLowVoltage},
    {SharedText::WaveRect, &CLangStrings::m_strWaveRect},
    {SharedText::WaveTrapezoid, &CLangStrings::m_strWaveTrapezoid},
    {SharedText::WaveUnknown, &CLangStrings::m_strWaveUnknown},
    {SharedText::RangeOffset, &CLangStrings::m_strRangeOffset},
    {SharedText::RangePulseOn, &CLangStrings::m_strRangePulseOn},
    {SharedText::RangePulseOff, &CLangStrings::m_strRangePulseOff},
    {SharedText::RangeGroupPulseOn, &CLangStrings::m_strRangeGroupPulseOn},
    {SharedText::RangeGroupPulseOff, &CLangStrings::m_strRangeGroupPulseOff},
    {SharedText::RangeTracking, &CLangStrings::m_strRangeTracking},
    {SharedText::RangeSpeedLimit, &CLangStrings::m_strRangeSpeedLimit},
    {SharedText::LibraryReadOnly, &CLangStrings::m_strLibraryReadOnly},
    {SharedText::ErrParamFile, &CLangStrings::m_strErrHFParamFile},
    {SharedText::LibColNo, &CLangStrings::m_strLibColNo},
    {SharedText::LibColOffset, &CLangStrings::m_strLibColOffset},
    {SharedText::LibColPulseOn, &CLangStrings::m_strLibColPulseOn},
    {SharedText::LibColPulseOff, &CLangStrings::m_strLibColPulseOff},
    {SharedText::LibColGroupOn, &CLangStrings::m_strLibColGroupOn},
    {SharedText::LibColGroupOff, &CLangStrings::m_strLibColGroupOff},
    {SharedText::LibColIP, &CLangStrings::m_strLibColIP},
    {SharedText::LibColWireSpeed, &CLangStrings::m_strLibColWireSpeed},
    {SharedText::LibColVoltage, &CLangStrings::m_strLibColVoltage},
    {SharedText::LibColTracking, &CLangStrings::m_strLibColTracking},
    {SharedText::LibColSpeedLimit, &CLangStrings::m_strLibColSpeedLimit},
    {SharedText::LibColRemark, &CLangStrings::m_strLibColRemark},
    {SharedText::LibColTimestamp, &CLangStrings::m_strLibColTimestamp},
    {SharedText::ColStep, &CLangStrings::m_strColStep},
    {SharedText::ColOffset, &CLangStrings::m_strColOffset},
    {SharedText::DbFactory, &CLangStrings::m_strFactoryDatabase},
    {SharedText::DbUser, &CLangStrings::m_strUserDatabase},
    {SharedText::DbFmtProcessInner, &CLangStrings::m_strFmtProcessInner},
    {SharedText::DbFmtProcessOuter, &CLangStrings::m_strFmtProcessOuter},
    {SharedText::DbFmtPassParams, &CLangStrings::m_strFmtPassParams},
    {SharedText::DbFmtProcessNo, &CLangStrings::m_strFmtProcessNo},
    {SharedText::DbNoRecordToUpdate, &CLangStrings::m_strNoRecordToUpdate},
    {SharedText::DbProcessNoExists, &CLangStrings::m_strProcessNoExists},
    {SharedText::DbProcessNoFull, &CLangStrings::m_strProcessNoFull},
    {SharedText::DbRangeWireDiameter, &CLangStrings::m_strRangeWireDiameter},
    {SharedText::DbRangeThickness, &CLangStrings::m_strRangeThickness},
    {SharedText::DbRangeProcessNo, &CLangStrings::m_strRangeProcessNo},
    {SharedText::DbRangeWireComp, &CLangStrings::m_strRangeWireOffset},
    {SharedText::PassLabel1, &CLangStrings::m_strPassLabel1},
    {SharedText::PassLabel2, &CLangStrings::m_strPassLabel2},
    {SharedText::PassLabel3, &CLangStrings::m_strPassLabel3},
    {SharedText::PassLabel4, &CLangStrings::m_strPassLabel4},
    {SharedText::PassLabel5, &CLangStrings::m_strPassLabel5},
    {SharedText::PassLabel6, &CLangStrings::m_strPassLabel6},
    {SharedText::PassLabel7, &CLangStrings::m_strPassLabel7},
    {SharedText::PromptOffsetDirectionFirst, &CLangStrings::m_strPromptOffsetDirectionFirst},
    {SharedText::ErrPassOffsetInvalid, &CLangStrings::m_strErrPassOffsetInvalid},
    {SharedText::RangeGuideWheelRadius, &CLangStrings::m_strRangeGuideWheelRadius},
    {SharedText::RangeGuideToTable, &CLangStrings::m_strRangeGuideToTable},
    {SharedText::RangeWorkpieceHeight, &CLangStrings::m_strRangeWorkpieceHeight},
    {SharedText::ErrGuideDistanceBig, &CLangStrings::m_strErrGuideDistanceBig},
};

// The query filter of the database editors, kept in the settings object and VoskArx.INI.
class CGlobalQueryStore : public CDbQueryStore {
 public:
  // The material list is assigned by hand beside CopyQueryValues, here and in Save. A change to
  // how one direction treats it has to be made in the other too, or the filter won't survive a
  // round trip.
  CDbQueryFilter Load() const override {
    CDbQueryFilter f;
    CopyQueryValues(*g_pGlobalParam, f);
    f.m_strMaterialList = g_pGlobalParam->m_strMaterialList;
    return f;
  }
  // The settings object is updated first, because g.Save() writes from its members. That call
  // walks the whole key table, so every other setting listed there goes to the file along with the
  // filter.
  void Save(const CDbQueryFilter& f) override {
    CGlobalParam& g = *g_pGlobalParam;
    CopyQueryValues(f, g);
    g.m_strMaterialList = f.m_strMaterialList;
    g.Save();
  }
};

}  // namespace

// A linear scan is enough for a table this small. The member pointer is applied to g_pLangStrings
// on each call, so a string set that was reloaded meanwhile is picked up without rebuilding
// anything.
CString CLangTextProvider::Text(SharedText id) const {
  for (const SharedTextSource& s : kSources)
    if (s.id == id) return g_pLangStrings->*s.member;
  return CString();
}

// Built on the first call and kept until the module unloads, so callers may hold on to the
// reference.
const CTextProvider& PluginTexts() {
  static const CLangTextProvider s_texts;
  return s_texts;
}

// Both g_pGlobalParam and g_pLangStrings must be filled before this runs: the data path decides
// which INI is read.
CDialogSettings PluginDialogSettings() {
  CDialogSettings settings;
  // The skin is the value CGlobalParam::Load found earlier, unlike the switches below. An edit to
  // Quorlan.INI therefore shows in the switches at the next call, but in the skin only after
  // another Load.
  settings.m_dwLanguageID = g_pGlobalParam->m_dwLanguageID;
  settings.m_dwOemSkin = g_pGlobalParam->m_dwOemSkin;
  // The controller's switches are read afresh each time an opener asks, never kept.
  const CString quorlan = g_pLangStrings->m_strDataPath + "\\Quorlan.INI";
  // A missing file or key gives the default 0, so these switches are off unless the INI turns them
  // on.
  settings.m_dwIsMurselHf = static_cast<DWORD>(GetPrivateProfileInt("General", "IsMurselHf", 0, quorlan));
  settings.m_dwConfigHfType8421 =
      static_cast<DWORD>(GetPrivateProfileInt("General", "m_dwConfigHfType8421", 0, quorlan));
  settings.m_dwDorum_DB15_Txd_Enable =
      static_cast<DWORD>(GetPrivateProfileInt("General", "m_dwDorum_DB15_Txd_Enable", 0, quorlan));
  settings.m_strHFParamFile = g_pLangStrings->m_strHFParamFile;
  settings.m_strHFParamUpdateFile = g_pLangStrings->m_strHFParamUpdateFile;
  settings.m_strHFParamMurselFile = g_pLangStrings->m_strHFParamMurselFile;
  settings.m_strHFParamMurselUpdateFile = g_pLangStrings->m_strHFParamMurselUpdateFile;
  // Static because the returned record carries its address and outlives this call.
  static CGlobalQueryStore s_queryStore;
  // The address is passed, not the value, so a later change of m_bFactPassOK is seen through
  // records already handed out.
  settings.m_pFactoryEditAllowed = &g_pGlobalParam->m_bFactPassOK;
  settings.m_pQueryStore = &s_queryStore;
  return settings;
}

/*
 * Connects shared dialogs to this program's text table, settings and folder. A text request passes
 * through a fixed table from shared id to program text, while the dialog record is assembled anew
 * on each call from the global objects. Those globals are used without a null check, so they must
 * exist before a text is looked up or a record is requested. The query filter travels both ways
 * through a small store object that reads from and writes to the settings.
 */
#include "standalone/commands/path/NcCommonSeams.h"

#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcProgramFolder.h"
#include "standalone/model/NcSettings.h"

namespace {
// Shared texts and the text table's entries that answer them.
struct SharedTextRow {
  SharedText id;
  NcText text;
};
// The names on the two sides often differ, as with RangeTracking and RangeVF, so the row itself is
// the only link. Lookup goes from the top and the first match wins; row order is otherwise free
// while ids stay unique.
const SharedTextRow kRows[] = {
    {SharedText::StartControllerFailed, NcText::StartQuorlanFailure},
    {SharedText::HighVoltage, NcText::HighVoltage},
    {SharedText::LowVoltage, NcText::LowVoltage},
    {SharedText::WaveRect, NcText::WaveR},
    {SharedText::WaveTrapezoid, NcText::WaveT},
    {SharedText::WaveUnknown, NcText::WaveTR},
    {SharedText::RangeOffset, NcText::RangeOffset},
    {SharedText::RangePulseOn, NcText::RangePulseOn},
    {SharedText::RangePulseOff, NcText::RangePulseOff},
    {SharedText::RangeGroupPulseOn, NcText::RangeGroupOn},
    {SharedText::RangeGroupPulseOff, NcText::RangeGroupOff},
    {SharedText::RangeTracking, NcText::RangeVF},
    {SharedText::RangeSpeedLimit, NcText::RangeSpeed},
    {SharedText::LibraryReadOnly, NcText::LibraryReadOnly},
    {SharedText::ErrParamFile, NcText::ParamFileError},
    {SharedText::LibColNo, NcText::ColB1},
    {SharedText::LibColOffset, NcText::ColB2},
    {SharedText::LibColPulseOn, NcText::ColB3},
    {SharedText::LibColPulseOff, NcText::ColB4},
    {SharedText::LibColGroupOn, NcText::ColB5},
    {SharedText::LibColGroupOff, NcText::ColB6},
    {SharedText::LibColIP, NcText::ColB7},
    {SharedText::LibColWireSpeed, NcText::ColB8},
    {SharedText::LibColVoltage, NcText::ColB9},
    {SharedText::LibColTracking, NcText::ColB10},
    {SharedText::LibColSpeedLimit, NcText::ColB11},
    {SharedText::LibColRemark, NcText::ColB12},
    {SharedText::LibColTimestamp, NcText::ColB13},
    {SharedText::ColStep, NcText::ColA1},
    {SharedText::ColOffset, NcText::ColA2},
    {SharedText::DbFactory, NcText::FactoryDatabase},
    {SharedText::DbUser, NcText::UserDatabase},
    {SharedText::DbFmtProcessInner, NcText::ProcessTitleInner},
    {SharedText::DbFmtProcessOuter, NcText::ProcessTitleOuter},
    {SharedText::DbFmtPassParams, NcText::ProcessStepLine},
    {SharedText::DbFmtProcessNo, NcText::TechnicNumber},
    {SharedText::DbNoRecordToUpdate, NcText::NoteNoUpdate},
    {SharedText::DbProcessNoExists, NcText::ProcessNoExists},
    {SharedText::DbProcessNoFull, NcText::ProcessNoFull},
    {SharedText::DbRangeWireDiameter, NcText::WireDiameterRange},
    {SharedText::DbRangeThickness, NcText::ThicknessRange},
    {SharedText::DbRangeProcessNo, NcText::TechnicNumberRange},
    {SharedText::DbRangeWireComp, NcText::WireOffsetRange},
    {SharedText::PassLabel1, NcText::PassRow1},
    {SharedText::PassLabel2, NcText::PassRow2},
    {SharedText::PassLabel3, NcText::PassRow3},
    {SharedText::PassLabel4, NcText::PassRow4},
    {SharedText::PassLabel5, NcText::PassRow5},
    {SharedText::PassLabel6, NcText::PassRow6},
    {SharedText::PassLabel7, NcText::PassRow7},
    {SharedText::PromptOffsetDirectionFirst, NcText::OffsetSideMissing},
    {SharedText::ErrPassOffsetInvalid, NcText::PassOffsetInvalid},
    {SharedText::RangeGuideWheelRadius, NcText::GuideWheelRadius},
    {SharedText::RangeGuideToTable, NcText::GuideWheelDistance},
    {SharedText::RangeWorkpieceHeight, NcText::WorkpieceHeight},
    {SharedText::ErrGuideDistanceBig, NcText::GuideWheelGapTooBig},
};

// The query filter lives in the settings object and is written with it.
class CNcQueryStore : public CDbQueryStore {
public:
  // Returns a separate copy, so edits to the filter reach the settings only through Save.
  CDbQueryFilter Load() const override {
    CDbQueryFilter f;
    CopyQueryValues(*g_pNcSettings, f);
    return f;
  }
  void Save(const CDbQueryFilter& f) override {
    // The source comes first and the target second, the reverse of Load; swapping them would
    // overwrite the new filter with the old one.
    CopyQueryValues(f, *g_pNcSettings);
    g_pNcSettings->Save();
  }
};
}  // namespace

CString CNcTextProvider::Text(SharedText id) const {
  // Both folder ids get the same answer. They have no row in the table, so without this branch
  // they would come back empty.
  if (id == SharedText::DataFolder || id == SharedText::ExeFolder) return NcCurrentProgramFolder();
  for (const SharedTextRow& r : kRows)
    if (r.id == id) return g_pNcLangStrings->Text(r.text);
  // An id without a row gives an empty string and no error, so a forgotten row shows up only as
  // blank text.
  return CString();
}

const CTextProvider& NcTexts() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const CNcTextProvider s_texts;
  return s_texts;
}

CDialogSettings NcDialogSettings() {
  CDialogSettings settings;
  // Only 1 and 2 are passed on: 1 stays 1, and any other value, such as 0 or 3, becomes 2.
  settings.m_dwLanguageID = g_pNcLangStrings->m_dwLanguageID == 1 ? 1 : 2;
  settings.m_strHFParamFile = g_pNcLangStrings->m_strHFParamFile;
  settings.m_strHFParamUpdateFile = g_pNcLangStrings->m_strHFParamNewFile;
  // Given once in a run, the factory password holds until the program ends.
  static int s_factoryEditAllowed = 0;
  static CNcQueryStore s_queryStore;
  // The record carries plain addresses and is returned by value, so the flag and the store must
  // outlive this call; that is why both are static. Every record points at the same flag, so a
  // value set through one is seen through the next.
  settings.m_pFactoryEditAllowed = &s_factoryEditAllowed;
  settings.m_pQueryStore = &s_queryStore;
  return settings;
}

/*
 * Holds the program's settings in one static object and moves them between memory and two stores.
 * The numbers and flags of the registry section are driven by tables that pair a key with a member
 * pointer, so Load and Save share names and order. Pass records and path options travel through a
 * CPathDefaults record instead: CopyIn fills it, the shared INI reader or writer works on it, and
 * CopyOut brings a loaded result back. Load, Save and SaveUnit do nothing while no application
 * object exists.
 */
#include "standalone/model/NcSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/path/PathDefaults.h"
#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"
#include "platform/win/win32.h"
#include "standalone/model/NcPassPresets.h"
#include "standalone/model/NcProgramFolder.h"

namespace {
CNcSettings s_settings;

constexpr const char* kSection = "NcSettings";
constexpr const char* kHFSection = "DefaultHFParam";

// The registry values stored as text, in the order they are written, and their read defaults.
struct RealKey {
  const char* key;
  // Text, not a number, because an absent key's default goes through the same atof as a stored
  // value.
  const char* defaultText;
  double CNcSettings::*member;
};
const RealKey kRealKeys[] = {
    {"m_doOffset", "10", &CNcSettings::m_doOffset},
    {"m_doWireOffset", "100", &CNcSettings::m_doWireOffset},
    {"m_doChamferDist1", "10", &CNcSettings::m_doChamferDist1},
    {"m_doChamferDist2", "10", &CNcSettings::m_doChamferDist2},
    {"m_doFilletRadius", "10", &CNcSettings::m_doFilletRadius},
};
// After m_strMaterial.
const RealKey kQueryKeys[] = {
    {"m_doHeightMin", "10", &CNcSettings::m_doHeightMin},
    {"m_doHeightMax", "100", &CNcSettings::m_doHeightMax},
    {"m_doEfficiencyMin", "30", &CNcSettings::m_doEfficiencyMin},
    {"m_doEfficiencyMax", "120", &CNcSettings::m_doEfficiencyMax},
    {"m_doRoughnessMin", "0.9", &CNcSettings::m_doRoughnessMin},
    {"m_doRoughnessMax", "3.2", &CNcSettings::m_doRoughnessMax},
};
// Flags kept as registry numbers. An absent one reads as 1 although the constructor starts it at
// 0, so Load changes these flags even when the section is empty.
struct FlagKey {
  const char* key;
  INT CNcSettings::*member;
};
const FlagKey kIgnoreKeys[] = {
    {"m_bIgnoreMaterial", &CNcSettings::m_bIgnoreMaterial},
    {"m_bIgnoreHeight", &CNcSettings::m_bIgnoreHeight},
    {"m_bIgnoreEfficiency", &CNcSettings::m_bIgnoreEfficiency},
    {"m_bIgnoreRoughness", &CNcSettings::m_bIgnoreRoughness},
};

void ReadReals(CWinApp* app, CNcSettings& s, const RealKey* keys, size_t n) {
  // The default covers an absent key only; stored text that is no number becomes 0, since atof
  // reports no error.
  for (size_t i = 0; i < n; i++) s.*keys[i].member = std::atof(app->GetProfileString(kSection, keys[i].key, keys[i].defaultText));
}

// Every digit of the value is written, however large: a cut-off text would read back as another number.
void WriteReals(CWinApp* app, const CNcSettings& s, const RealKey* keys, size_t n) {
  for (size_t i = 0; i < n; i++) {
    CString text;
    // Six decimals are kept: 0.1234567 is stored as 0.123457.
    text.Format("%f", s.*keys[i].member);
    app->WriteProfileString(kSection, keys[i].key, text);
  }
}

// The multi-pass values the settings hold, in and out of the shared record of the section.
void CopyIn(CPathDefaults& r, const CNcSettings& s) {
  r.m_GY_nTimes = s.m_GY_nTimes;
  // Byte copies: the record's assignment would mark the copy.
  for (int i = 0; i < kNcPassCount; i++) std::memcpy(r.m_GY_oTrackParam[i].Bytes(), s.m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  // These flags are reduced to true or false here and to 1 or 0 in CopyOut; m_GY_bTaiJieOneTime is
  // passed on as it is.
  r.m_GY_bPauseBeforeTaiJie = s.m_GY_bPauseBeforeTaiJie != 0;
  r.m_GY_bPauseAfterTaiJie = s.m_GY_bPauseAfterTaiJie != 0;
  r.m_GY_doTaiJie = s.m_GY_doTaiJie;
  r.m_GY_nOffsetType = s.m_GY_nOffsetType;
  r.m_GY_doOffset = s.m_GY_doOffset;
  r.m_GY_bIsNeiKong = s.m_GY_bIsNeiKong != 0;
  r.m_GY_doOverCut = s.m_GY_doOverCut;
  r.m_GY_bTaiJieOneTime = s.m_GY_bTaiJieOneTime;
  r.m_GY_doOffsetOfTaiJie = s.m_GY_doOffsetOfTaiJie;
  r.m_GY_nClearAngle = s.m_GY_nClearAngle;
}

// Must name the same fields as CopyIn. A field missing here would never receive its loaded value,
// and one missing there would come back from a load with the fresh record's value.
void CopyOut(const CPathDefaults& r, CNcSettings& s) {
  s.m_GY_nTimes = r.m_GY_nTimes;
  for (int i = 0; i < kNcPassCount; i++) std::memcpy(s.m_GY_oTrackParam[i].Bytes(), r.m_GY_oTrackParam[i].Bytes(), sizeof(CTrackParam));
  s.m_GY_bPauseBeforeTaiJie = r.m_GY_bPauseBeforeTaiJie ? 1 : 0;
  s.m_GY_bPauseAfterTaiJie = r.m_GY_bPauseAfterTaiJie ? 1 : 0;
  s.m_GY_doTaiJie = r.m_GY_doTaiJie;
  s.m_GY_nOffsetType = r.m_GY_nOffsetType;
  s.m_GY_doOffset = r.m_GY_doOffset;
  s.m_GY_bIsNeiKong = r.m_GY_bIsNeiKong ? 1 : 0;
  s.m_GY_doOverCut = r.m_GY_doOverCut;
  s.m_GY_bTaiJieOneTime = r.m_GY_bTaiJieOneTime;
  s.m_GY_doOffsetOfTaiJie = r.m_GY_doOffsetOfTaiJie;
  s.m_GY_nClearAngle = r.m_GY_nClearAngle;
}
}  // namespace

// The address is fixed before any constructor runs, but the values behind it are not: static
// initialisers of other source files cannot count on them.
CNcSettings* const g_pNcSettings = &s_settings;

CNcSettings::CNcSettings()
    : m_bUnitIsMM(1), m_doUnitFactor(25.4), m_bSnap{1, 1, 1, 1, 1, 1, 1, 1, 0}, m_doChamferDist1(10),
      m_doChamferDist2(10), m_doFilletRadius(10), m_doOffset(10), m_doWireOffset(100), m_doLastPointX(0),
      m_doLastPointY(0), m_GY_nTimes(0), m_GY_bPauseBeforeTaiJie(1), m_GY_bPauseAfterTaiJie(1), m_GY_doTaiJie(1.0),
      m_GY_nOffsetType(0), m_GY_doOffset(0.1), m_GY_bIsNeiKong(0), m_GY_doOverCut(0), m_doPassExtraLength(0),
      m_GY_bTaiJieOneTime(1), m_GY_doOffsetOfTaiJie(0.06), m_GY_nClearAngle(0), m_doPassJoinAngle(2.0 * M_PI / 3.0),
      m_doPassJoinLength(0.5), m_nPassJoinMode(1), m_doHeightMin(0), m_doHeightMax(0), m_doEfficiencyMin(0),
      m_doEfficiencyMax(0), m_doRoughnessMin(0), m_doRoughnessMax(0), m_bIgnoreMaterial(0), m_bIgnoreHeight(0),
      m_bIgnoreEfficiency(0), m_bIgnoreRoughness(0) {
  // The index counts from 0 and the pass from 1: record 0 gets the first cut, record 1 the second,
  // records 2 to 6 the finish.
  for (int i = 0; i < kNcPassCount; i++) NcSetPassDefaults(m_GY_oTrackParam[i], i + 1);
}

CNcSettings::~CNcSettings() {}

void CNcSettings::Load() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CString unit = app->GetProfileString(kSection, "m_bUnitIsMM", "TRUE");
  unit.MakeUpper();
  // Case does not matter, but any text other than TRUE selects inches.
  m_bUnitIsMM = unit == "TRUE" ? 1 : 0;
  ReadReals(app, *this, kRealKeys, std::size(kRealKeys));
  // The stored text may hold a smaller number: "3" is read as 3 and raised to 5 here.
  if (m_doWireOffset < kNcMinWireOffset) m_doWireOffset = kNcMinWireOffset;
  m_strMaterial = app->GetProfileString(kSection, "m_strMaterial", "");
  ReadReals(app, *this, kQueryKeys, std::size(kQueryKeys));
  for (const FlagKey& k : kIgnoreKeys) this->*k.member = (INT)app->GetProfileInt(kSection, k.key, 1);
}

void CNcSettings::Save() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  if (m_doWireOffset < kNcMinWireOffset) m_doWireOffset = kNcMinWireOffset;
  WriteReals(app, *this, kRealKeys, std::size(kRealKeys));
  app->WriteProfileString(kSection, "m_strMaterial", m_strMaterial);
  WriteReals(app, *this, kQueryKeys, std::size(kQueryKeys));
  for (const FlagKey& k : kIgnoreKeys) app->WriteProfileInt(kSection, k.key, this->*k.member);
}

void CNcSettings::SaveUnit() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSection, "m_bUnitIsMM", m_bUnitIsMM ? "TRUE" : "FALSE");
}

void CNcSettings::ClearSnapModes() {
  for (INT& flag : m_bSnap) flag = 0;
}

CString CNcSettings::DefaultHFParamFile() const {
  CString file;
  file.Format("%s\\Plugin\\VoskArx.INI", (LPCTSTR)(m_strProgramFolder.IsEmpty() ? GetProgramFolder() : m_strProgramFolder));
  return file;
}

void CNcSettings::LoadDefaultHFParam() {
  const CString file = DefaultHFParamFile();
  CPathDefaults record;
  // The record starts from the present settings, so a field the reader leaves alone returns
  // unchanged through CopyOut.
  CopyIn(record, *this);
  ReadDefaultHFParam(record, kHFSection, file, false);
  CopyOut(record, *this);
  // The shared reader resets a record the file lacks; this program gives it its pass's preset.
  for (int i = 0; i < kNcPassCount; i++) {
    char key[32];
    std::snprintf(key, sizeof key, "m_GY_oTrackParam%d", i);
    CTrackParam probe;
    // The probe's content is thrown away; only success counts. The call also fails on a record of
    // another size or with a wrong checksum, so such a record gets the preset too. This loop has
    // to follow CopyOut, which would overwrite the presets.
    if (!GetPrivateProfileStruct(kHFSection, key, probe.Bytes(), sizeof(CTrackParam), file))
      NcSetPassDefaults(m_GY_oTrackParam[i], i + 1);
  }
}

BOOL CNcSettings::SaveDefaultHFParam() {
  const CString file = DefaultHFParamFile();
  // The Plugin folder may be missing beside a fresh program: form it, as the file's writer would
  // otherwise fail on it.
  const int slash = file.ReverseFind('\\');
  // An existing folder makes the call fail, which does no harm. Only the last level is created, so
  // the program folder itself has to exist.
  if (slash > 0) CreateDirectory(file.Left(slash), nullptr);
  // The section's keys this program does not hold are written back as they are stored.
  CPathDefaults record;
  ReadDefaultHFParam(record, kHFSection, file, false);
  // Has to come after the read: in the other order the stored values would replace the settings
  // about to be saved.
  CopyIn(record, *this);
  if (WriteDefaultHFParam(record, kHFSection, file, false)) return TRUE;
  // errno is still the writer's here; a call placed between the two could change it.
  kes::ReportFailedSaveErrno((LPCTSTR)file, errno);
  return FALSE;
}

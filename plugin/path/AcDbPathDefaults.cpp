// The path's default settings in VoskArx.INI: the full set per path kind and the single-cut set.
#include <cstdio>
#include <cstdlib>

#include "platform/win/win32.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/TrackParamIni.h"

namespace {

// The kind decides how ReadKeys and WriteKeys convert a value and which member pointer of
// DefaultKey they follow. A new kind needs a case in both switches.
enum class KeyKind {
  Int,         // profile integer
  IntAsText,   // read as text, converted to an integer
  Double,      // read as text, converted to a double
  Flag,        // set only by a stored 1
  FlagSetOnly, // set when the stored value is 1, otherwise left as it was
  Records,     // the seven process records under "<key>0" .. "<key>6"
  Record0,     // the first process record only
  WriteOnly,   // written, never read
  OemDouble,   // a double read and written only with OEM skin 2
};

// One key of a defaults section and the member it holds.
struct DefaultKey {
  const char* key;
  KeyKind kind;
  const char* defaultText;  // read default of Double / IntAsText
  int defaultInt;           // read default of Int / Flag
  // Only the pointer that fits the kind is set and the others are null. The record kinds leave all
  // three null because they reach their data through TrackParam.
  INT CAcDbPath::*intMember;
  double CAcDbPath::*doubleMember;
  bool CAcDbPath::*flagMember;
};

// #name turns the member's name into the INI key, so renaming a member listed through these macros
// also renames its key, and values already stored under the old one are no longer found.
#define KEY_INT(name, def) {#name, KeyKind::Int, nullptr, def, &CAcDbPath::name, nullptr, nullptr}
#define KEY_DBL(name, def) {#name, KeyKind::Double, def, 0, nullptr, &CAcDbPath::name, nullptr}
#define KEY_FLAG(name, def) {#name, KeyKind::Flag, nullptr, def, nullptr, nullptr, &CAcDbPath::name}

// [DefaultHFParam_*], in the order they are written.
const DefaultKey kHFKeys[] = {
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam", KeyKind::Records, nullptr, 0, nullptr, nullptr, nullptr},
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1),
    KEY_FLAG(m_GY_bPauseAfterTaiJie, 0),
    KEY_DBL(m_GY_doTaiJie, "1.0"),
    KEY_INT(m_GY_nOffsetType, 0),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_DBL(m_GY_doZoomOffset, "0.0"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_DBL(m_GY_doOverCut, "0"),
    KEY_INT(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.08"),
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CAcDbPath::m_GY_nClearAngle, nullptr, nullptr},
    KEY_INT(m_bIsOpenShape, 0),
    KEY_INT(m_nTechnicType, 0),
    KEY_INT(m_nLeadPathType, 0),
    KEY_INT(m_nLeadPath_Right, 1),
    KEY_DBL(m_doLeadPath_Length, "5.0"),
    KEY_DBL(m_doLeadPath_Angle, "1.047198"),
    KEY_DBL(m_doLeadPath_Radius, "5.0"),
    {"m_nNewPathType", KeyKind::WriteOnly, nullptr, 0, &CAcDbPath::m_nNewPathType, nullptr, nullptr},
    KEY_FLAG(m_bClockWise, 0),
    KEY_FLAG(m_bAddPath_ChangeTimes, 0),
    KEY_DBL(m_doLength_AddPath_ChangeTimes, "0.1"),
    KEY_INT(m_nType_DXDB, 0),
    KEY_FLAG(m_bDisTipInPath, 1),
    {"m_GY_doTaiJiePause", KeyKind::OemDouble, "0.0", 0, nullptr, &CAcDbPath::m_GY_doTaiJiePause, nullptr},
};

// [DefaultHSParam], in the order they are written.
const DefaultKey kHSKeys[] = {
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1),
    {"m_GY_bPauseAfterTaiJie", KeyKind::FlagSetOnly, nullptr, 0, nullptr, nullptr, &CAcDbPath::m_GY_bPauseAfterTaiJie},
    KEY_DBL(m_GY_doTaiJie, "1.0"),
    KEY_INT(m_GY_nOffsetType, 0),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_DBL(m_GY_doOverCut, "0"),
    KEY_INT(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.08"),
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam0", KeyKind::Record0, nullptr, 0, nullptr, nullptr, nullptr},
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CAcDbPath::m_GY_nClearAngle, nullptr, nullptr},
};
#undef KEY_INT
#undef KEY_DBL
#undef KEY_FLAG

// Tested again on each read and write, so a change of skin takes effect at the next call.
bool OemSkinIs2() { return g_pGlobalParam && g_pGlobalParam->m_dwOemSkin == 2; }

void ReadKeys(CAcDbPath& path, const DefaultKey* keys, size_t count, const char* section, const char* file) {
  // A key absent from the file yields its table default, which replaces the member's present
  // value. Exceptions are FlagSetOnly, WriteOnly and, under other skins, OemDouble; the record
  // kinds leave it to ReadTrackParamFromIni.
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey& k = keys[i];
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
        path.*k.intMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file);
        break;
      case KeyKind::IntAsText:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        // atoi stops at the first character that is not part of a number: "30abc" gives 30, and
        // text without a leading number gives 0.
        path.*k.intMember = std::atoi(text);
        break;
      case KeyKind::OemDouble:
        // Under another skin the member keeps its value; under skin 2 it is handled like an
        // ordinary double, hence the fall through.
        if (!OemSkinIs2()) break;
        [[fallthrough]];
      case KeyKind::Double:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        path.*k.doubleMember = std::atof(text);
        break;
      case KeyKind::Flag:
        // Compares with exactly 1, so a stored 2 reads as false. If the key is absent the table
        // default is compared instead: m_GY_bPauseBeforeTaiJie becomes true, m_bClockWise false.
        path.*k.flagMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file) == 1;
        break;
      case KeyKind::FlagSetOnly:
        // A stored 0 does not clear the flag: a path that already has it set keeps it.
        if (GetPrivateProfileInt(section, k.key, 0, file) == 1) path.*k.flagMember = true;
        break;
      case KeyKind::Records:
        for (int c = 0; c < CAcDbPath::kMaxCuts; ++c) {
          char key[64];
          // The cut index is appended to the key, so cut 3 is read from "m_GY_oTrackParam3". The
          // HS table spells out "m_GY_oTrackParam0" itself, as it has a single record.
          std::snprintf(key, sizeof key, "%s%d", k.key, c);
          ReadTrackParamFromIni(path.TrackParam(c), key, section, file);
        }
        break;
      case KeyKind::Record0:
        ReadTrackParamFromIni(path.TrackParam(0), k.key, section, file);
        break;
      // The path kind has already chosen the section, so the stored copy is not allowed to change
      // it.
      case KeyKind::WriteOnly:
        break;
    }
  }
}

void WriteKeys(const CAcDbPath& path, const DefaultKey* keys, size_t count, const char* section, const char* file) {
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey& k = keys[i];
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
      case KeyKind::IntAsText:
      case KeyKind::WriteOnly:
        // Int and IntAsText differ only in reading; all three kinds are stored as a decimal
        // integer.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(path.*k.intMember));
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::OemDouble:
        if (!OemSkinIs2()) break;
        [[fallthrough]];
      case KeyKind::Double:
        // %f keeps six decimals, so a value can come back slightly rounded: 1.0471976 is stored as
        // 1.047198.
        std::snprintf(text, sizeof text, "%f", path.*k.doubleMember);
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::Flag:
      case KeyKind::FlagSetOnly:
        // Stores 1 or 0, which fits the reader's test for exactly 1.
        std::snprintf(text, sizeof text, "%d", path.*k.flagMember ? 1 : 0);
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::Records:
        for (int c = 0; c < CAcDbPath::kMaxCuts; ++c) {
          char key[64];
          std::snprintf(key, sizeof key, "%s%d", k.key, c);
          WriteTrackParamToIni(path.TrackParam(c), key, section, file);
        }
        break;
      case KeyKind::Record0:
        WriteTrackParamToIni(path.TrackParam(0), k.key, section, file);
        break;
    }
  }
}

// The last cut index from a file must name one of the seven records.
BOOL CheckCutIndex(CAcDbPath& path) {
  // m_GY_nTimes is the index of the last cut, not a count: with seven records 0 to 6 pass, while
  // -1 or 7 becomes 0 and gives FALSE. The other values just read stay in the path in either case.
  if (path.m_GY_nTimes >= 0 && path.m_GY_nTimes < CAcDbPath::kMaxCuts) return TRUE;
  path.m_GY_nTimes = 0;
  return FALSE;
}

}  // namespace

CString GetVoskArxIniPath() {
  CString path;
  path.Format(_T("%s\\VoskArx.INI"), g_pLangStrings ? static_cast<LPCTSTR>(g_pLangStrings->m_strArxPath) : _T("."));
  return path;
}

CString CAcDbPath::GetDefaultSectionName() const {
  // The row is m_nNewPathType and the column m_bIs3Bit: kind 1 with the flag set gives
  // DefaultHFParam_Closed_3Bit.
  static const char* const kSections[3][2] = {
      {"DefaultHFParam_Origin", "DefaultHFParam_Origin_3Bit"},
      {"DefaultHFParam_Closed", "DefaultHFParam_Closed_3Bit"},
      {"DefaultHFParam_UnClosed", "DefaultHFParam_UnClosed_3Bit"},
  };
  // Keeps the row index inside the table; a kind outside 0 to 2 gets an empty name.
  if (m_nNewPathType < 0 || m_nNewPathType > 2) return CString();
  return CString(kSections[m_nNewPathType][m_bIs3Bit ? 1 : 0]);
}

BOOL CAcDbPath::ReadDefaultHFParam() {
  const CString file = GetVoskArxIniPath();
  const CString section = GetDefaultSectionName();
  // The path kind and m_bIs3Bit must be set before this call, since they pick the section and the
  // read changes neither of them through the table.
  ReadKeys(*this, kHFKeys, std::size(kHFKeys), section, file);
  return CheckCutIndex(*this);
}

void CAcDbPath::WriteDefaultHFParam() {
  const CString file = GetVoskArxIniPath();
  const CString section = GetDefaultSectionName();
  WriteKeys(*this, kHFKeys, std::size(kHFKeys), section, file);
}

BOOL CAcDbPath::ReadDefaultHSParam() {
  const CString file = GetVoskArxIniPath();
  // One section serves all path kinds. The keys are a subset of the HF set, so the lead path
  // settings, for example, stay as they are.
  ReadKeys(*this, kHSKeys, std::size(kHSKeys), "DefaultHSParam", file);
  // The cut index is among the HS keys too, so it needs the same range check.
  return CheckCutIndex(*this);
}

void CAcDbPath::WriteDefaultHSParam() {
  const CString file = GetVoskArxIniPath();
  WriteKeys(*this, kHSKeys, std::size(kHSKeys), "DefaultHSParam", file);
}

// The key tables of the default-parameter sections and their readers and writers.
#include "common/path/PathDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "common/path/TrackParamIni.h"
#include "platform/win/win32.h"

namespace {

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
  INT CPathDefaults::*intMember;
  double CPathDefaults::*doubleMember;
  bool CPathDefaults::*flagMember;
};

#define KEY_INT(name, def) {#name, KeyKind::Int, nullptr, def, &CPathDefaults::name, nullptr, nullptr}
#define KEY_DBL(name, def) {#name, KeyKind::Double, def, 0, nullptr, &CPathDefaults::name, nullptr}
#define KEY_FLAG(name, def) {#name, KeyKind::Flag, nullptr, def, nullptr, nullptr, &CPathDefaults::name}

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
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CPathDefaults::m_GY_nClearAngle, nullptr, nullptr},
    KEY_INT(m_bIsOpenShape, 0),
    KEY_INT(m_nTechnicType, 0),
    KEY_INT(m_nLeadPathType, 0),
    KEY_INT(m_nLeadPath_Right, 1),
    KEY_DBL(m_doLeadPath_Length, "5.0"),
    KEY_DBL(m_doLeadPath_Angle, "1.047198"),
    KEY_DBL(m_doLeadPath_Radius, "5.0"),
    {"m_nNewPathType", KeyKind::WriteOnly, nullptr, 0, &CPathDefaults::m_nNewPathType, nullptr, nullptr},
    KEY_FLAG(m_bClockWise, 0),
    KEY_FLAG(m_bAddPath_ChangeTimes, 0),
    KEY_DBL(m_doLength_AddPath_ChangeTimes, "0.1"),
    KEY_INT(m_nType_DXDB, 0),
    KEY_FLAG(m_bDisTipInPath, 1),
    {"m_GY_doTaiJiePause", KeyKind::OemDouble, "0.0", 0, nullptr, &CPathDefaults::m_GY_doTaiJiePause, nullptr},
};

// [DefaultHSParam], in the order they are written.
const DefaultKey kHSKeys[] = {
    KEY_FLAG(m_GY_bPauseBeforeTaiJie, 1),
    {"m_GY_bPauseAfterTaiJie", KeyKind::FlagSetOnly, nullptr, 0, nullptr, nullptr, &CPathDefaults::m_GY_bPauseAfterTaiJie},
    KEY_DBL(m_GY_doTaiJie, "1.0"),
    KEY_INT(m_GY_nOffsetType, 0),
    KEY_DBL(m_GY_doOffset, "0.1"),
    KEY_FLAG(m_GY_bIsNeiKong, 0),
    KEY_DBL(m_GY_doOverCut, "0"),
    KEY_INT(m_GY_bTaiJieOneTime, 0),
    KEY_DBL(m_GY_doOffsetOfTaiJie, "0.08"),
    KEY_INT(m_GY_nTimes, 0),
    {"m_GY_oTrackParam0", KeyKind::Record0, nullptr, 0, nullptr, nullptr, nullptr},
    {"m_GY_nClearAngle", KeyKind::IntAsText, "0", 0, &CPathDefaults::m_GY_nClearAngle, nullptr, nullptr},
};
#undef KEY_INT
#undef KEY_DBL
#undef KEY_FLAG

constexpr const char* kHSSection = "DefaultHSParam";

void ReadKeys(CPathDefaults& values, const DefaultKey* keys, size_t count, const char* section, const char* file,
              bool withTabPause) {
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey& k = keys[i];
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
        values.*k.intMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file);
        break;
      case KeyKind::IntAsText:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        values.*k.intMember = std::atoi(text);
        break;
      case KeyKind::OemDouble:
        if (!withTabPause) break;
        [[fallthrough]];
      case KeyKind::Double:
        GetPrivateProfileString(section, k.key, k.defaultText, text, sizeof text, file);
        values.*k.doubleMember = std::atof(text);
        break;
      case KeyKind::Flag:
        values.*k.flagMember = GetPrivateProfileInt(section, k.key, k.defaultInt, file) == 1;
        break;
      case KeyKind::FlagSetOnly:
        if (GetPrivateProfileInt(section, k.key, 0, file) == 1) values.*k.flagMember = true;
        break;
      case KeyKind::Records:
        for (int c = 0; c < CPathDefaults::kMaxCuts; ++c) {
          char key[64];
          std::snprintf(key, sizeof key, "%s%d", k.key, c);
          ReadTrackParamFromIni(values.m_GY_oTrackParam[c], key, section, file);
        }
        break;
      case KeyKind::Record0:
        ReadTrackParamFromIni(values.m_GY_oTrackParam[0], k.key, section, file);
        break;
      case KeyKind::WriteOnly:
        break;
    }
  }
}

void WriteKeys(const CPathDefaults& values, const DefaultKey* keys, size_t count, const char* section,
               const char* file, bool withTabPause) {
  for (size_t i = 0; i < count; ++i) {
    const DefaultKey& k = keys[i];
    char text[128];
    switch (k.kind) {
      case KeyKind::Int:
      case KeyKind::IntAsText:
      case KeyKind::WriteOnly:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(values.*k.intMember));
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::OemDouble:
        if (!withTabPause) break;
        [[fallthrough]];
      case KeyKind::Double:
        std::snprintf(text, sizeof text, "%f", values.*k.doubleMember);
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::Flag:
      case KeyKind::FlagSetOnly:
        std::snprintf(text, sizeof text, "%d", values.*k.flagMember ? 1 : 0);
        WritePrivateProfileString(section, k.key, text, file);
        break;
      case KeyKind::Records:
        for (int c = 0; c < CPathDefaults::kMaxCuts; ++c) {
          char key[64];
          std::snprintf(key, sizeof key, "%s%d", k.key, c);
          WriteTrackParamToIni(values.m_GY_oTrackParam[c], key, section, file);
        }
        break;
      case KeyKind::Record0:
        WriteTrackParamToIni(values.m_GY_oTrackParam[0], k.key, section, file);
        break;
    }
  }
}

// The last cut index from a file must name one of the seven records.
BOOL CheckCutIndex(CPathDefaults& values) {
  if (values.m_GY_nTimes >= 0 && values.m_GY_nTimes < CPathDefaults::kMaxCuts) return TRUE;
  values.m_GY_nTimes = 0;
  return FALSE;
}

}  // namespace

LPCTSTR DefaultHFParamSection(INT pathType, bool is3Bit) {
  static const char* const kSections[3][2] = {
      {"DefaultHFParam_Origin", "DefaultHFParam_Origin_3Bit"},
      {"DefaultHFParam_Closed", "DefaultHFParam_Closed_3Bit"},
      {"DefaultHFParam_UnClosed", "DefaultHFParam_UnClosed_3Bit"},
  };
  if (pathType < 0 || pathType > 2) return "";
  return kSections[pathType][is3Bit ? 1 : 0];
}

BOOL ReadDefaultHFParam(CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause) {
  ReadKeys(values, kHFKeys, std::size(kHFKeys), section, file, withTabPause);
  return CheckCutIndex(values);
}

void WriteDefaultHFParam(const CPathDefaults& values, LPCTSTR section, LPCTSTR file, bool withTabPause) {
  WriteKeys(values, kHFKeys, std::size(kHFKeys), section, file, withTabPause);
}

BOOL ReadDefaultHSParam(CPathDefaults& values, LPCTSTR file) {
  ReadKeys(values, kHSKeys, std::size(kHSKeys), kHSSection, file, false);
  return CheckCutIndex(values);
}

void WriteDefaultHSParam(const CPathDefaults& values, LPCTSTR file) {
  WriteKeys(values, kHSKeys, std::size(kHSKeys), kHSSection, file, false);
}

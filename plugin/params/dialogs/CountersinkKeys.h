// The keys of VoskArx.INI [DefaultCountersinkParam]: seven general keys of the dialog, then the
// keys of each part's taper entity, the stem after "m_Countersink_Straight_" or
// "m_Countersink_Taper_".
#pragma once
#include <cstddef>

#include "platform/win/types.h"

class CAcDbPath4AxisEx;
class CDlgCmdCreateCountersink;

constexpr const char* kCountersinkSection = "DefaultCountersinkParam";
constexpr const char* kCountersinkStraightPrefix = "m_Countersink_Straight_";
constexpr const char* kCountersinkTaperPrefix = "m_Countersink_Taper_";

enum class CountersinkKeyKind { Int, Bool, Double, Record };

// A general key: its dialog member (exactly one pointer set) and the default.
struct CountersinkGeneralKey {
  const char* key;
  CountersinkKeyKind kind;
  const char* defText;  // doubles: read as text
  int defInt;
  double CDlgCmdCreateCountersink::*pDouble;
  INT CDlgCmdCreateCountersink::*pInt;
  bool CDlgCmdCreateCountersink::*pBool;
};

// A key of a part: its entity field (one pointer set, or the pass record's index) and default.
struct CountersinkPartKey {
  const char* stem;
  CountersinkKeyKind kind;
  const char* defText;
  int defInt;
  double CAcDbPath4AxisEx::*pDouble;
  INT CAcDbPath4AxisEx::*pInt;
  bool CAcDbPath4AxisEx::*pBool;
  int record;  // Record: the pass record index
};

// In reading order.
extern const CountersinkGeneralKey g_countersinkGeneralKeys[];
extern const size_t g_nCountersinkGeneralKeys;
extern const CountersinkPartKey g_countersinkPartKeys[];
extern const size_t g_nCountersinkPartKeys;
// The writing order of the part keys (indices into g_countersinkPartKeys).
extern const int g_countersinkPartWriteOrder[];

/*
 * Turns the skin number and variant flags of the settings into a layout, and lets that layout
 * decide which level byte a choice goes to and which bytes count when two records are compared.
 * The layout is looked up anew on each call, so a change of skin also changes how records already
 * in memory match. Set_RecordLevel and Match_RecordLevels must agree on the byte numbers, whereas
 * Match_RecordQuery reads fixed bytes under every layout.
 */
#include "plugin/procdb/makers/QytLevels.h"

#include <cmath>

#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/HFWord.h"

QytLayout QytActiveLayout() {
  switch (g_pGlobalParam->m_dwOemSkin) {
    case 0:
      if (g_pGlobalParam->m_bDbVariantA) return QytLayout::Qzw;
      if (g_pGlobalParam->m_bDbVariantB) return QytLayout::Vank;
      return QytLayout::Plain;
    case 8: return QytLayout::Dorum;
    case 17: return QytLayout::Varsen;
    case 50: return QytLayout::Hobrek;
    default: return QytLayout::Other;
  }
}

void Set_RecordLevel(tagQytRecord& record, int level, BYTE value) {
  int at = -1;
  switch (QytActiveLayout()) {
    case QytLayout::Plain:
    case QytLayout::Vank:
      if (level >= 0 && level <= 11) at = level;
      break;
    // Byte 1 is left out here: level 0 goes to byte 0, level 1 to byte 2 and level 10 to byte 11.
    case QytLayout::Qzw:
      if (level == 0) at = 0;
      else if (level >= 1 && level <= 10) at = level + 1;
      break;
    case QytLayout::Hobrek:
      if (level >= 0 && level <= 9) at = level + 2;
      break;
    default:
      break;
  }
  if (at >= 0) record.m_byLevel[at] = value;
}

namespace {
bool SameBytes(const tagQytRecord& a, const tagQytRecord& b, int from, int to) {
  for (int i = from; i <= to; ++i)
    if (a.m_byLevel[i] != b.m_byLevel[i]) return false;
  return true;
}
}  // namespace

bool Match_RecordLevels(const tagQytRecord& record, const tagQytRecord& key, int count) {
  switch (QytActiveLayout()) {
    case QytLayout::Plain:
    case QytLayout::Vank:
      return count < 1 || count > 12 || SameBytes(record, key, 0, count - 1);
    // Steps over byte 1 as Set_RecordLevel does: count 1 compares byte 0 alone, since the range 2
    // to 1 is empty, and count 3 compares bytes 0, 2 and 3.
    case QytLayout::Qzw:
      return count < 1 || count > 11 || (SameBytes(record, key, 0, 0) && SameBytes(record, key, 2, count));
    case QytLayout::Dorum:
      return true;
    case QytLayout::Hobrek:
      if (count < 1 || count > 12) return true;
      // Count 2 compares bytes 2 and 3; from 4 on the comparison stops at byte 5, so bytes 6 to 11
      // never decide a match.
      return SameBytes(record, key, 2, count >= 4 ? 5 : count + 1);
    default:
      return false;
  }
}

bool Match_RecordLevels(const tagQytRecord& record, const tagQytRecord& key) {
  switch (QytActiveLayout()) {
    case QytLayout::Qzw: return Match_RecordLevels(record, key, 11);
    case QytLayout::Hobrek: return Match_RecordLevels(record, key, 4);
    default: return Match_RecordLevels(record, key, 12);
  }
}

bool Match_RecordQuery(const tagQytRecord& record, const tagQytQuery& q) {
  constexpr double e = 0.00001;
  if (!q.m_bIgnoreMaterial && record.m_byLevel[2] != q.m_nMaterial) return false;
  if (!q.m_bIgnoreInner && record.m_byLevel[6] != q.m_nContourKind) return false;
  if (!q.m_bIgnoreThickness) {
    double lo = 0, hi = 0;
    Get_ThicknessClassRange(lo, hi, record.m_byLevel[3]);
    if (!(lo >= q.m_doThicknessMin - e && hi <= q.m_doThicknessMax + e)) return false;
  }
  // Filed thousandths are turned back into units before the comparison: 2500 becomes 2.5 and meets
  // a minimum of 2.5.
  const auto within = [](DWORD field, double min, double max) {
    const double v = field * 0.001;
    return min - e <= v && v <= max + e;
  };
  if (!q.m_bIgnoreEfficiency && !within(record.m_dwEfficiency, q.m_doEfficiencyMin, q.m_doEfficiencyMax)) return false;
  if (!q.m_bIgnoreRoughness && !within(record.m_dwRoughness, q.m_doRoughnessMin, q.m_doRoughnessMax)) return false;
  return true;
}

// Where the level choices of a record live and when two records match, by the active layout of
// the settings object (OEM skin number, and for skin 0 the qzw and vank flags, qzw first).
#pragma once
#include "plugin/procdb/makers/QytRecord.h"

enum class QytLayout {
  Plain,   // skin 0, both flags clear
  Qzw,     // skin 0, m_bDbVariantA
  Vank,    // skin 0, m_bDbVariantB (and not A)
  Dorum,   // skin 8
  Varsen,  // skin 17
  Hobrek,  // skin 50
  Other,   // any other skin
};

QytLayout QytActiveLayout();

// Stores a level choice where the active layout keeps it (nothing for a level it has not).
void Set_RecordLevel(tagQytRecord& record, int level, BYTE value);
// Partial match on the first count levels, and the full match.
bool Match_RecordLevels(const tagQytRecord& record, const tagQytRecord& key, int count);
bool Match_RecordLevels(const tagQytRecord& record, const tagQytRecord& key);

// The criteria of a query; a criterion applies unless it is ignored.
struct tagQytQuery {
  bool m_bIgnoreMaterial = true;
  int m_nMaterial = 0;  // level byte 2
  bool m_bIgnoreInner = true;
  int m_nContourKind = 0;  // level byte 6: 0 outline, 1 inner hole
  bool m_bIgnoreThickness = true;
  double m_doThicknessMin = 0, m_doThicknessMax = 0;  // the class range of byte 3 must lie inside
  bool m_bIgnoreEfficiency = true;
  double m_doEfficiencyMin = 0, m_doEfficiencyMax = 0;
  bool m_bIgnoreRoughness = true;
  double m_doRoughnessMin = 0, m_doRoughnessMax = 0;
};
// Every criterion that is not ignored holds (with 0.00001 of slack at the bounds).
bool Match_RecordQuery(const tagQytRecord& record, const tagQytQuery& query);

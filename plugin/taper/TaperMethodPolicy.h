// The method sets of the taper path command: the live one and the older one that the newer taper
// command carries. Both run the same code; a set differs from the other only in its row here.
#pragma once

struct CTaperMethodPolicy {
  bool m_bRecordParams;       // node pairing records its merged positions per pair of multi-lines
  bool m_bCutSyncEqualOnly;   // sync cuts whatever the match type, silently skipped on unequal counts
  bool m_bCircleSyncTopOnly;  // two full circles: the origin goes into the upper sync points only
  bool m_bSplineCurveEnds;    // a spline and element lists of different length match at curve ends
  bool m_bCutIndexCode;       // pass records receive the cut-index code
  bool m_bSetEndPoints;       // the entity's end points from the last node of the last pass
  bool m_bOneTimeLabelAfterLast;  // the single step cut is labelled as the cut after the last one
  double m_doOuterLeadMin;    // the exit-lead check of an outer shape
  const char* m_pszOuterLeadShort;  // its message; null: the minimum formatted into the live text
  const char* m_pszInnerLeadShort;  // the inner hole's message; null: as above
  // The taper-angle kind takes the work path (no pick, its own threading point) and derives the
  // second contour by one taper offset of its elements.
  bool m_bTaperAngleFromWorkPath;
  // The countersink entry builds a newer taper path (through the fields both entities share).
  bool m_bNewerEntity;
  // Inner holes: no passes without a main pass of the first cut, and the skin-2 exit node
  // measured from the exit point back along the lead.
  bool m_bInnerNeedsFirstPass;
  bool m_bInnerLeadFromExit;
};

extern const CTaperMethodPolicy kTaperMethodPolicies[2];
inline const CTaperMethodPolicy& TaperMethodsLive() { return kTaperMethodPolicies[0]; }
inline const CTaperMethodPolicy& TaperMethodsOlder() { return kTaperMethodPolicies[1]; }

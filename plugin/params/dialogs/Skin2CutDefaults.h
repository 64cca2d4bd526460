// OEM skin 2 defaults of the first cut records: offsets and switch codes by number of cuts and
// the NarbeCorvel.INI variant (m_dwLoadDefaultOffset).
#pragma once
#include "common/path/TrackParam.h"

// Sets the offsets and switch codes of the first records for the number of cuts; other counts
// and variants change nothing.
void ApplySkin2CutOffsets(CTrackParam* records, int cuts, int variant);
// NarbeCorvel.INI [General] m_dwLoadDefaultOffset of the data folder (0 when absent).
int ReadSkin2OffsetVariant();

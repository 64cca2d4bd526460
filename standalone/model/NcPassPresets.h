// The program's presets of the 506-byte pass record. Each clears the whole record, then sets the
// fields of its row (the rows are in NcPassPresets.cpp).
#pragma once
#include "common/path/TrackParam.h"

void NcResetPassRecord(CTrackParam& record);
void NcSetFirstCutDefaults(CTrackParam& record);
void NcSetSecondCutDefaults(CTrackParam& record);
void NcSetFinishCutDefaults(CTrackParam& record);
// Pass 1 the first cut, pass 2 the second cut, every other pass the finish.
void NcSetPassDefaults(CTrackParam& record, int pass);

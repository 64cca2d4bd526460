// Pass labels written into a track record's 32-byte name field, in the settings' language.
// Texts are GBK; at most 31 bytes are copied (strncpy semantics), byte 32 is never written.
#pragma once

void GetTrackName_Times(char* dest, int index);
void GetTrackName_TaiJie(char* dest, int index);
void GetTrackName_Back(char* dest);
void GetTrackName_RepaireTaiJie(char* dest, int index);
void GetTrackName_Interim(char* dest, int index);
void GetTrackName_PartialEdit(char* dest, int index, bool partialEdit);

// Label kinds used by the pass builders.
enum TrackLabelKind { kLabelTimes = 0, kLabelTaiJie = 1, kLabelBack = 2 };

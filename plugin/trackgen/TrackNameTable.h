// The label texts per index, one column per language (UTF-8 in source, GBK when written).
#pragma once

struct TrackNameRow {
  const char* english;
  const char* russian;
  const char* turkish;
  const char* chinese;
};

extern const TrackNameRow kTrackNameTimes[8];
extern const TrackNameRow kTrackNameTaiJie[8];
extern const TrackNameRow kTrackNameBack;
extern const TrackNameRow kTrackNameRepaire[8];
extern const TrackNameRow kTrackNameInterim;
extern const TrackNameRow kTrackNamePartialEdit[8];

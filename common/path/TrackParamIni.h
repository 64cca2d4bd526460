// Whole process records stored in INI files as profile structures.
#pragma once
#include "platform/win/types.h"
#include "common/path/TrackParam.h"

// The record stored under the key, or the record defaults when it cannot be read (missing key,
// wrong length, bad checksum); the record's m_dwVersion_KV is kept in both cases.
CTrackParam& ReadTrackParamFromIni(CTrackParam& record, LPCTSTR key, LPCTSTR section, LPCTSTR file);
// Stores the record under the key.
BOOL WriteTrackParamToIni(const CTrackParam& record, LPCTSTR key, LPCTSTR section, LPCTSTR file);

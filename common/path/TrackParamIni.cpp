/*
 * Moves whole process records between memory and INI files through the Windows profile-structure
 * calls.
 */
#include "common/path/TrackParamIni.h"

#include "platform/win/win32.h"

CTrackParam& ReadTrackParamFromIni(CTrackParam& record, LPCTSTR key, LPCTSTR section, LPCTSTR file) {
  // Saved first, since a successful read and Reset both overwrite this field.
  const DWORD versionKv = record.m_dwVersion_KV;
  if (!GetPrivateProfileStruct(section, key, record.Bytes(), sizeof(CTrackParam), file)) record.Reset();
  record.m_dwVersion_KV = versionKv;
  return record;
}

BOOL WriteTrackParamToIni(const CTrackParam& record, LPCTSTR key, LPCTSTR section, LPCTSTR file) {
  return WritePrivateProfileStruct(section, key, record.Bytes(), sizeof(CTrackParam), file);
}

// CNcOutputSettings: the list of ISO templates, carried from one run to the next in the binary
// file settings.ini of the Settings folder (a 64-byte "NCP" header, an int32 count, the 2048-byte
// template records).
#pragma once
#include "standalone/path/NcIsoTemplate.h"

// Size of the settings.ini header.
constexpr int kNcSettingsHeaderSize = 64;

class CNcOutputSettings {
public:
  // One built-in template at the head of the list.
  CNcOutputSettings();
  // Deletes every template.
  virtual ~CNcOutputSettings();
  CNcOutputSettings(const CNcOutputSettings&) = delete;
  CNcOutputSettings& operator=(const CNcOutputSettings&) = delete;

  // Loading: 0, with the list unchanged, when the header text is not "NCP" or the count does not
  // match the records that follow; else the list read, 1. Storing: the header ("NCP" whatever
  // text was read, the version characters of the object), count, records; 1.
  virtual int Serialize(CArchive& ar);
  // Reads "<folder>\settings.ini"; a file that cannot be opened is written from the current list.
  void Load(LPCTSTR settingsFolder);
  // Writes "<folder>\settings.ini" under a temporary name and puts it in place once complete, so
  // a failed save leaves the previous file. FALSE when the file could not be written.
  BOOL Save(LPCTSTR settingsFolder);

  int GetCount() const { return static_cast<int>(m_listTemplates.GetCount()); }
  CNcIsoTemplate* GetAt(int i) const;

  CString m_strHeader;  // up to 3 characters, "NCP"
  char m_chMajor;       // '1'
  char m_chMinor;       // '0'
  CTypedPtrList<CPtrList, CNcIsoTemplate*> m_listTemplates;  // owned

private:
  void DeleteTemplates();
};

// "<folder>\settings.ini".
CString NcSettingsFileName(LPCTSTR settingsFolder);

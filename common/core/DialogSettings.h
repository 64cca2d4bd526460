// What shared dialogs read of the program's settings. The code that opens a dialog fills the
// record from its own settings object and hands it over; the dialog never reaches for a global.
#pragma once
#include "platform/mfc/CString.h"
#include "platform/win/types.h"

// The query filter of the process database editors and the known materials, kept in the
// program's settings; Save writes them to the program's settings file at once.
struct CDbQueryFilter {
  CString m_strMaterial;
  double m_doHeightMin = 10, m_doHeightMax = 100;
  double m_doEfficiencyMin = 30, m_doEfficiencyMax = 120;
  double m_doRoughnessMin = 0.9, m_doRoughnessMax = 3.2;
  BOOL m_bIgnoreMaterial = 1, m_bIgnoreHeight = 1, m_bIgnoreEfficiency = 1, m_bIgnoreRoughness = 1;
  CString m_strMaterialList;  // names separated by ';'
};

// Copies the query values between the filter and a settings object that holds them under the
// same names, either way.
template <class From, class To>
void CopyQueryValues(const From& from, To& to) {
  to.m_strMaterial = from.m_strMaterial;
  to.m_doHeightMin = from.m_doHeightMin;
  to.m_doHeightMax = from.m_doHeightMax;
  to.m_doEfficiencyMin = from.m_doEfficiencyMin;
  to.m_doEfficiencyMax = from.m_doEfficiencyMax;
  to.m_doRoughnessMin = from.m_doRoughnessMin;
  to.m_doRoughnessMax = from.m_doRoughnessMax;
  to.m_bIgnoreMaterial = from.m_bIgnoreMaterial;
  to.m_bIgnoreHeight = from.m_bIgnoreHeight;
  to.m_bIgnoreEfficiency = from.m_bIgnoreEfficiency;
  to.m_bIgnoreRoughness = from.m_bIgnoreRoughness;
}

class CDbQueryStore {
 public:
  virtual ~CDbQueryStore() = default;
  virtual CDbQueryFilter Load() const = 0;
  virtual void Save(const CDbQueryFilter& filter) = 0;
};

struct CDialogSettings {
  DWORD m_dwLanguageID = 1;  // 1 Chinese, 2 English, 3 Russian, 4 Turkish
  DWORD m_dwOemSkin = 0;     // machine type: chooses generator-specific dialog variants
  // Controller settings (Quorlan.INI [General]) as they stand when the opener fills the record.
  DWORD m_dwIsMurselHf = 0;               // 3-bit generator
  DWORD m_dwConfigHfType8421 = 0;         // power tubes choosable up to 15
  DWORD m_dwDorum_DB15_Txd_Enable = 0;    // DB15 one-cut editor in place of a library
  // Parameter library files and their update copies (".001").
  CString m_strHFParamFile;
  CString m_strHFParamUpdateFile;
  CString m_strHFParamMurselFile;
  CString m_strHFParamMurselUpdateFile;
  // The program's flag that the factory password was given (kept until the program ends) and
  // its query settings; both live in the program's settings object, not in this record.
  int* m_pFactoryEditAllowed = nullptr;
  CDbQueryStore* m_pQueryStore = nullptr;
};

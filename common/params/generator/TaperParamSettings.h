// What the taper cut-parameter dialog reads of and hands back to the program that opens it: the
// program's mode, its settings files, the multi-cut offset settings, the settings save and the
// program's own process-database editors. The opener fills the record; the dialog never reaches
// for a global.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"

// Which program's form of the dialog runs.
enum class TaperDialogMode {
  Plugin,      // every machine variant, the database buttons and the cut-table file
  Horvik,      // the stand-alone program's older form: no machine variants
  Mursel3Bit,  // the reduced form of 3-bit generators (template 301)
};

// The multi-cut offset settings the dialog reads, and the run-time fields OK sets for the taper
// builders. Offsets and codes by cut count n (1..3) and cut k (1..n): [n-1][k-1].
struct CTaperCutTimeValues {
  int m_dwLoadDefaultOffset = 1;  // the settings flag of the machine offset defaults
  double m_doOffset_CutTime[3][3] = {{0.0}, {0.05, 0.0}, {0.050, 0.015, 0.0}};
  int m_nSwitchCode_CutTime[3][3] = {{0}, {0, 4}, {0, 2, 5}};
  int m_zd_is4AxisErr = 0;  // pair different contours by length
  int m_nTaperShape = 0;    // set on OK: 0 none, 1 bottom larger, 2 top larger
  int m_bOpenShape = 0;     // set on OK
};

// Stores the offset settings back into the program's settings object and saves its settings.
class CTaperSettingsStore {
 public:
  virtual ~CTaperSettingsStore() = default;
  virtual void Save(const CTaperCutTimeValues& values) = 0;
};

// What the dialog hands a process-database editor and takes back after its OK.
struct CTaperDbHandover {
  double m_doWireComp = 0.0;
  int m_nInnerHole = 0;  // 1 inner hole, 0 outline
  int m_nCutCount = 1;
  CTrackParam m_oTrackParam[7];
};

// The program's own process-database editors, which live above the shared code. A null pointer
// in the settings means the program offers none: the buttons then say so.
class CTaperDatabaseEditors {
 public:
  virtual ~CTaperDatabaseEditors() = default;
  // The process-database editor of OEM skin 14 (template 516) and the Varsen editor of OEM skin
  // 17 (template 590): IDOK with the hand-over changed, else IDCANCEL.
  virtual INT_PTR EditKT(CTaperDbHandover& data) = 0;
  virtual INT_PTR EditVarsen(CTaperDbHandover& data) = 0;
  // The new database of OEM skin 50: the count, the twelve choice bytes, the seven records and
  // the user-database flag go in and come back on IDOK.
  virtual INT_PTR EditNewDatabase(int& nCuts, BYTE (&choice)[12], CTrackParam (&records)[7], BYTE& userDb) = 0;
  // The cut-table layout of the new databases (OEM skin 17): its columns, and one row.
  virtual void InitNewDatabaseColumns(CListCtrl& list) = 0;
  virtual void FillNewDatabaseRow(int nRow, const CTrackParam& record, CListCtrl& list) = 0;
};

struct CTaperDialogSettings {
  CDialogSettings m_base;  // language, OEM skin, library files
  TaperDialogMode m_mode = TaperDialogMode::Plugin;
  CString m_strVoskArxFile;  // the program's settings file with [DefaultHFParam4Axis]
  CString m_strDataFolder;   // holds Quorlan.INI and NarbeCorvel.INI
  CTaperCutTimeValues* m_pCutTime = nullptr;
  CTaperSettingsStore* m_pStore = nullptr;
  CTaperDatabaseEditors* m_pEditors = nullptr;
};

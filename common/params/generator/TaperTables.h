// The taper cut-parameter dialog's tables: which editor a click on a cut row opens, which
// database editor the database button opens, the machine offset defaults of OEM skin 2, the
// texts of the process key word, and the column sets of the cut table.
#pragma once
#include <cstddef>

#include "common/core/TextProvider.h"
#include "common/procdb/GeneratorWords.h"
#include "common/params/generator/TaperParamSettings.h"

// How a cut-table row shows its record.
enum class TaperRowFormat {
  Default, ThreeBit, Skin2, DB15, HF, Tornas, KTRV, Kimbel, Pellix, Skin50, NewDatabase,
  FillCutRow,  // the format the settings at the moment choose
  Horvik,      // the older form: the default row without tracking and speed limit
  Mursel,      // the 3-bit form: the fields of the 3-bit record
};

// The editor a click on a cut row opens.
enum class TaperRowEditor {
  None,
  OneCut3Bit,      // the 3-bit one-cut editor
  LibraryHF,
  LibraryKTRV,
  LibraryTornas,
  LibraryKimbel,
  LibraryPellix,
  Library3Bit,     // the 3-bit generator's library
  OneCutDorum,     // the DB15 one-cut editor
  LibraryBase,
};

struct TaperRowChoice {
  TaperRowEditor editor;
  UINT templateId;
  bool cutNumber;          // the editor is told the cut number
  TaperRowFormat refill;   // how the rows are refilled after its OK
};

// What a row click depends on, as it stands at the click.
struct TaperClickState {
  TaperDialogMode mode;
  DWORD skin, language;
  int b3Bit;
  DWORD isMurselHf, db15;
  bool processTypeMode;
};
TaperRowChoice ChooseTaperRowEditor(const TaperClickState& s);

// The editor the database button opens.
enum class TaperDbEditor { None, DorumUser, KT, Varsen };
struct TaperDbChoice {
  TaperDbEditor editor;
  UINT templateId;
};
TaperDbChoice ChooseTaperDbEditor(DWORD skin, int db15Db);

// Machine offset defaults of OEM skin 2 for a cut count and an offset mode: the records' offsets
// and codes, given by value, by the offset settings or not at all.
struct TaperOffsetDefaults {
  bool apply;         // anything to write
  bool flagOnly;      // only when the settings flag is non-zero
  bool fromSettings;  // offsets and codes from the offset settings
  double offsets[3];
  int codes[3];
};
TaperOffsetDefaults ChooseTaperOffsetDefaults(int nCuts, int nMode);

// Texts of the process key word's six fields; FillProcessTypeRow's cut count comes with them.
struct TaperKeyTexts {
  const char* cells[6];
  int nCuts;
};
TaperKeyTexts ProcessKeyTexts(DWORD key);

// One column of a cut table: a literal heading, or a text of the program's string set.
struct TaperColumn {
  const char* literal;
  SharedText text;
  int width;
};
enum class TaperColumnSet { Default, ThreeBit, Skin2, DB15, HF, Tornas, KTRV, Kimbel, Pellix, Skin50, ProcessType, Mursel, Horvik };
// The columns of a set under a language (some sets differ outside Chinese).
const TaperColumn* TaperColumns(TaperColumnSet set, DWORD language, size_t& count);

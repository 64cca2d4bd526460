// Which library dialog serves a cut, and running it: the order every opener of the parameter
// library follows, from the settings as they stand at the click.
#pragma once
#include "common/core/DialogSettings.h"
#include "common/core/TextProvider.h"
#include "common/path/TrackParam.h"
#include "platform/mfc/ui/ui.h"

enum class ParamLibraryKind {
  None,        // this machine keeps no library
  Mursel3Bit,  // the 3-bit generator
  HF,          // OEM skin 14
  KTRV,        // OEM skin 11
  Tornas,      // OEM skin 10
  Kimbel,      // OEM skin 13
  Pellix,      // OEM skin 12
  Base,        // the ordinary generators
};

ParamLibraryKind ChooseParamLibrary(const CDialogSettings& settings);

// Opens the chosen library on cut nCut (1-based) with a copy of its record; on IDOK the record
// is replaced by the dialog's. Returns IDOK, IDCANCEL, or 0 when no library dialog serves.
// bOffsetEditable FALSE keeps the cut's offset (where the library honours it).
INT_PTR OpenParamLibrary(const CDialogSettings& settings, const CTextProvider& texts, int nCut, CTrackParam& cut,
                         BOOL bOffsetEditable = TRUE, CWnd* pParent = nullptr);

/*
 * Picks one parameter-library dialog from the settings and runs it modally on a copy of one cut
 * record. The choice depends on the settings alone, through a fixed order of tests, so a caller
 * can steer it by passing an altered copy of them. The opener then builds the matching dialog, and
 * a shared helper hands it the cut number and record and takes the record back on IDOK. No state
 * is kept between calls.
 */
#include "common/params/generator/ParamLibraryOpener.h"

#include <cstring>

#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/params/generator/DlgCmdParamLibrary_HF.h"
#include "common/params/generator/DlgCmdParamLibrary_Pellix.h"
#include "common/params/generator/DlgCmdParamLibrary_Tornas.h"

namespace {
// Generator-specific libraries by OEM skin, in the order they are tested.
const struct {
  DWORD skin;
  ParamLibraryKind kind;
} kSkinLibraries[] = {
    {14, ParamLibraryKind::HF},     {11, ParamLibraryKind::KTRV},   {10, ParamLibraryKind::Tornas},
    {13, ParamLibraryKind::Kimbel}, {12, ParamLibraryKind::Pellix},
};

// Hands the cut in, runs the dialog, takes the cut back on IDOK: whole records, byte for byte
// (an assignment would mark them version 1).
INT_PTR RunOnCut(CDlgParamLibraryBase& dlg, int nCut, CTrackParam& cut) {
  // Number and record must be in place before DoModal, which returns only when the dialog has
  // closed. Any result but IDOK leaves the caller's record as it was.
  dlg.m_nCut = nCut;
  std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
  return result;
}

// One dialog of its own frame per kind.
template <class TDialog>
INT_PTR RunNew(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts,
                                 CWnd* pParent, int nCut, CTrackParam& cut) {
  TDialog dlg(templateId, settings, texts, pParent);
  return RunOnCut(dlg, nCut, cut);
}
}  // namespace

// The order of the tests decides. Skins 17 and 50 give None even with m_dwIsMurselHf set, and that
// flag beats the skin table: skin 14 with it set gives Mursel3Bit, not HF. A skin that matches
// nothing, such as 0, ends at Base, and so does skin 8 while its DB15 setting is 0.
ParamLibraryKind ChooseParamLibrary(const CDialogSettings& s) {
  if ((s.m_dwOemSkin == 8 && s.m_dwDorum_DB15_Txd_Enable != 0) || s.m_dwOemSkin == 17 || s.m_dwOemSkin == 50)
    return ParamLibraryKind::None;
  if (s.m_dwIsMurselHf != 0) return ParamLibraryKind::Mursel3Bit;
  for (const auto& entry : kSkinLibraries)
    if (s.m_dwOemSkin == entry.skin) return entry.kind;
  return ParamLibraryKind::Base;
}

INT_PTR OpenParamLibrary(const CDialogSettings& settings, const CTextProvider& texts, int nCut, CTrackParam& cut,
                         BOOL bOffsetEditable, CWnd* pParent) {
  switch (ChooseParamLibrary(settings)) {
    case ParamLibraryKind::Mursel3Bit: {
      CDlgCmdParamLibrary3BitMursel dlg(settings, texts, pParent);
      return RunOnCut(dlg, nCut, cut);
    }
    case ParamLibraryKind::HF:
      return RunNew<CDlgCmdParamLibrary_HF>(CDlgCmdParamLibrary_HF::GetTemplateId(), settings, texts, pParent, nCut,
                                            cut);
    case ParamLibraryKind::KTRV:
      return RunNew<CDlgCmdParamLibrary_KTRV>(CDlgCmdParamLibrary_KTRV::GetTemplateId(), settings, texts, pParent,
                                              nCut, cut);
    case ParamLibraryKind::Tornas:
      return RunNew<CDlgCmdParamLibrary_Tornas>(CDlgCmdParamLibrary_Tornas::GetTemplateId(), settings, texts, pParent,
                                                nCut, cut);
    case ParamLibraryKind::Kimbel:
      return RunNew<CDlgCmdParamLibrary_Kimbel>(
          CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(settings.m_dwLanguageID), settings, texts, pParent, nCut,
          cut);
    // Built here and not through RunNew, because m_bOffsetEditable has to be set between
    // construction and DoModal. Only this kind and Base take bOffsetEditable; the others ignore
    // it.
    case ParamLibraryKind::Pellix: {
      CDlgCmdParamLibrary_Pellix dlg(CDlgCmdParamLibrary_Pellix::GetTemplateId(), settings, texts, pParent);
      dlg.m_bOffsetEditable = bOffsetEditable ? 1 : 0;
      return RunOnCut(dlg, nCut, cut);
    }
    case ParamLibraryKind::Base: {
      CDlgCmdParamLibrary dlg(CDlgCmdParamLibrary::TemplateForLanguage(settings.m_dwLanguageID), settings, texts,
                              pParent);
      dlg.m_bOffsetEditable = bOffsetEditable ? 1 : 0;
      return RunOnCut(dlg, nCut, cut);
    }
    // Leads to the 0 below, which differs from both IDOK and IDCANCEL, so a caller that tests for
    // IDOK treats it as no change.
    case ParamLibraryKind::None:
      break;
  }
  // This machine keeps no library.
  return 0;
}

// The test opener as a program: opens the parameter library the settings choose (or, with
// --dorum, the Dorum one-cut editor) on cut 1, 2, ... (each starting from its factory preset)
// while the script has lines, prints what each cut took back, then renders that dialog with what
// the library holds to a PNG.
//
//   kes_params_dialog --data DIR [--script FILE] [--png FILE] [--lang N] [--skin N] [--mursel] [--dorum]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/params/generator/DlgCmdParamLibrary.h"
#include "common/params/generator/DlgCmdEditPath_EditSub_Dorum.h"
#include "common/params/generator/DlgCmdParamLibrary3BitMursel.h"
#include "common/params/generator/DlgCmdParamLibrary_HF.h"
#include "common/params/generator/DlgCmdParamLibrary_Pellix.h"
#include "common/params/generator/DlgCmdParamLibrary_Tornas.h"
#include "common/params/generator/ParamLibraryOpener.h"
#include "common/params/generator/tests/LibraryTestEnv.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// Any result other than IDOK and IDCANCEL prints as "no library", so a cut for which no editor ran
// can be told from a cancelled one.
void PrintCut(int k, INT_PTR result, const CTrackParam& p) {
  // The remark is held in GBK and converted to UTF-8 for the console; the temporary string lives
  // until printf returns, so its c_str() stays valid for the call.
  std::printf("cut %d: %s offset %.3f pulse-code %u interval-code %u tubes-mask 0x%X wire %u voltage %u "
              "tracking %u speed %.1f remark \"%s\" group-width 0x%X group-interval %u bm0 0x%X\n",
              k, result == IDOK ? "OK" : result == IDCANCEL ? "Cancel" : "no library", p.m_doOffset, p.m_dwPulseWidth,
              p.m_dwPulseInterval, p.m_dwHFChannelCode, p.m_dwSilkSpeed, p.m_dwHFVoltage, p.m_dwVFSpeed,
              p.m_doLimitSpeed, kes::GbkToUtf8(p.m_szRemark).c_str(), p.m_dwPulse_GroupWidth, p.m_dwPulse_GroupInterval,
              p.m_dwBM0);
}

// Opens the dialog on a cancelling test driver and writes its picture.
bool RenderToPng(CDialog& dlg, const std::string& png) {
  kes::ui::TestDriver driver;
  // Stays false when the callback never runs, so a dialog that does not open is reported as a
  // picture not written.
  bool written = false;
  // The callback has to be queued before DoModal, which does not return until the dialog closes.
  // The picture is taken first and Cancel pressed after it, because the window must still exist
  // while it is rendered.
  driver.OnDialog([&](kes::ui::DialogAccess& d) {
    written = kes::ui::RenderWindowToPng(&dlg, png.c_str());
    d.Click(IDCANCEL, nullptr);
  });
  dlg.DoModal();
  return written;
}

// Serves the dialogs built from a template id, the settings and the texts; the Mursel library
// takes no id, so RenderLibrary constructs it directly.
template <class TDialog>
bool Render(UINT templateId, const CDialogSettings& settings, const CTextProvider& texts, const std::string& png) {
  TDialog dlg(templateId, settings, texts);
  return RenderToPng(dlg, png);
}

// The library dialog the settings choose, with what the library holds.
bool RenderLibrary(const CDialogSettings& settings, const CTextProvider& texts, const std::string& png) {
  const DWORD lang = settings.m_dwLanguageID;
  switch (ChooseParamLibrary(settings)) {
    case ParamLibraryKind::Mursel3Bit: {
      CDlgCmdParamLibrary3BitMursel dlg(settings, texts);
      return RenderToPng(dlg, png);
    }
    case ParamLibraryKind::HF:
      return Render<CDlgCmdParamLibrary_HF>(CDlgCmdParamLibrary_HF::GetTemplateId(), settings, texts, png);
    case ParamLibraryKind::KTRV:
      return Render<CDlgCmdParamLibrary_KTRV>(CDlgCmdParamLibrary_KTRV::GetTemplateId(), settings, texts, png);
    case ParamLibraryKind::Tornas:
      return Render<CDlgCmdParamLibrary_Tornas>(CDlgCmdParamLibrary_Tornas::GetTemplateId(), settings, texts, png);
    case ParamLibraryKind::Pellix:
      return Render<CDlgCmdParamLibrary_Pellix>(CDlgCmdParamLibrary_Pellix::GetTemplateId(), settings, texts, png);
    case ParamLibraryKind::Kimbel:
      // Kimbel and the base library pick their template by language, while the kinds above each
      // ask their class for an id without passing the language.
      return Render<CDlgCmdParamLibrary_Kimbel>(CDlgCmdParamLibrary_Kimbel::TemplateForLanguage(lang), settings,
                                                texts, png);
    default:
      return Render<CDlgCmdParamLibrary>(CDlgCmdParamLibrary::TemplateForLanguage(lang), settings, texts, png);
  }
}

// The Dorum one-cut editor on a cut: the whole record in, and back on IDOK.
INT_PTR EditDorumCut(const CDialogSettings& settings, CTrackParam& cut) {
  CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(settings.m_dwLanguageID));
  // The whole record is copied as raw bytes, and before DoModal, so the editor starts from the
  // caller's cut.
  std::memcpy(dlg.m_oTrackParam.Bytes(), cut.Bytes(), sizeof cut);
  const INT_PTR result = dlg.DoModal();
  // On any other result the caller's cut keeps the values it came in with.
  if (result == IDOK) std::memcpy(cut.Bytes(), dlg.m_oTrackParam.Bytes(), sizeof cut);
  return result;
}
}  // namespace

// Exit status: 2 for a bad option or an unreadable script, 1 when the picture fails, otherwise
// what the script driver's Finish returned, or 0 without a script.
int main(int argc, char** argv) {
  std::string data, script, png;
  bool dorum = false;
  CDialogSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last gets an empty value: a final "--lang" sets language 0, and the extra
    // ++i then just ends the loop.
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--data") data = next, ++i;
    else if (a == "--script") script = next, ++i;
    else if (a == "--png") png = next, ++i;
    else if (a == "--lang") settings.m_dwLanguageID = static_cast<DWORD>(std::atoi(next)), ++i;
    else if (a == "--skin") settings.m_dwOemSkin = static_cast<DWORD>(std::atoi(next)), ++i;
    else if (a == "--mursel") settings.m_dwIsMurselHf = 1;
    else if (a == "--dorum") dorum = true;
    else {
      std::fprintf(stderr, "usage: %s --data DIR [--script FILE] [--png FILE] [--lang N] [--skin N] [--mursel] [--dorum]\n",
                   argv[0]);
      return 2;
    }
  }
  if (data.empty()) data = ".";
  // Does nothing for an existing directory; on failure this overload throws.
  std::filesystem::create_directories(data);
  settings.m_strHFParamFile = (data + "/HFParam.dat").c_str();
  settings.m_strHFParamUpdateFile = (data + "/HFParam.dat.001").c_str();
  settings.m_strHFParamMurselFile = (data + "/HFParamMursel.dat").c_str();
  settings.m_strHFParamMurselUpdateFile = (data + "/HFParamMursel.dat.001").c_str();
  TestTexts texts;

  int status = 0;
  if (!script.empty()) {
    kes::ui::ScriptDriver driver;
    if (!driver.LoadFile(script)) {
      std::fprintf(stderr, "cannot read %s\n", script.c_str());
      return 2;
    }
    // The driver is local to this block, so the previous one must be put back before the block
    // ends, or the global pointer would dangle.
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    // AtEnd is checked before each cut, so a script used up by cut 3 opens no fourth dialog; seven
    // cuts are the limit even if lines remain.
    for (int k = 1; k <= 7 && !driver.AtEnd(); ++k) {
      CTrackParam cut;
      // A fresh record on each pass keeps one cut's edits out of the next cut's starting values.
      cut.SetCutDefaults(k);
      const INT_PTR result = dorum ? EditDorumCut(settings, cut) : OpenParamLibrary(settings, texts, k, cut);
      PrintCut(k, result, cut);
    }
    status = driver.Finish();
    kes::ui::SetDriver(previous);
    for (const std::string& line : driver.LogLines()) std::printf("log: %s\n", line.c_str());
  }

  // Runs after the script, so the library picture is made from the files as the script left them.
  if (!png.empty()) {
    bool written;
    if (dorum) {
      // No cut is copied in here, unlike in EditDorumCut, so the picture shows the record as the
      // dialog's constructor leaves it.
      CDlgCmdEditPath_EditSub_Dorum dlg(CDlgCmdEditPath_EditSub_Dorum::TemplateForLanguage(settings.m_dwLanguageID));
      written = RenderToPng(dlg, png);
    } else {
      written = RenderLibrary(settings, texts, png);
    }
    if (!written) {
      std::fprintf(stderr, "cannot write %s\n", png.c_str());
      // Replaces the script's own status, even when that was already a failure.
      status = 1;
    }
  }
  const std::string lib = data + "/HFParam.dat";
  // The existence check comes first because file_size throws for a missing file, and a run may end
  // without a library file.
  if (std::filesystem::exists(lib))
    std::printf("%s: %ju bytes\n", lib.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(lib)));
  return status;
}

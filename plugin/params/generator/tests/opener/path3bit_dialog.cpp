// The 3-bit multi-cut dialog of a path as a program: opens it on a path of one cut (run by the
// script), prints the path's cuts afterwards and renders the dialog to a PNG. The data and module
// folder is DIR, which is also the working folder, so file names in the script land there.
//
//   kes_path3bit_dialog --data DIR [--script FILE] [--png FILE] [--lang N] [--skin N]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/generator/DlgCmdEditPath3Bit.h"

namespace {
// Runs after the dialog has closed, on Cancel as well as on OK, and prints what the path itself
// holds at that point. m_GY_nTimes counts the cuts after the first, so 0 prints as 1 cut.
void PrintCuts(INT_PTR result, const CAcDbPath& p) {
  std::printf("dialog: %s, %d cuts, side %d\n", result == IDOK ? "OK" : "Cancel", p.m_GY_nTimes + 1,
              p.m_GY_nOffsetType);
  const CTrackParam* records[] = {&p.m_GY_oTrackParam0, &p.m_GY_oTrackParam1, &p.m_GY_oTrackParam2,
                                  &p.m_GY_oTrackParam3, &p.m_GY_oTrackParam4, &p.m_GY_oTrackParam5,
                                  &p.m_GY_oTrackParam6};
  // The bound of 7 is the number of records; m_GY_nTimes = 2 prints cuts 1 to 3.
  for (int k = 0; k <= p.m_GY_nTimes && k < 7; ++k)
    std::printf("cut %d: offset %.3f tracking %u speed %.1f code %u\n", k + 1, double{records[k]->m_doOffset},
                unsigned{records[k]->m_dwVFSpeed}, double{records[k]->m_doLimitSpeed},
                unsigned{records[k]->m_dwSwitchCode});
}
}  // namespace

int main(int argc, char** argv) {
  std::string data = ".", script, png;
  DWORD language = 1, skin = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without a value takes the empty string; for --lang and --skin that
    // reads as 0.
    const char* next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--data") data = next, ++i;
    else if (a == "--script") script = next, ++i;
    else if (a == "--png") png = next, ++i;
    else if (a == "--lang") language = static_cast<DWORD>(std::atoi(next)), ++i;
    else if (a == "--skin") skin = static_cast<DWORD>(std::atoi(next)), ++i;
    else {
      std::fprintf(stderr, "usage: %s --data DIR [--script FILE] [--png FILE] [--lang N] [--skin N]\n", argv[0]);
      return 2;
    }
  }
  std::filesystem::create_directories(data);
  data = std::filesystem::absolute(data).string();
  // Relative file names are resolved before chdir, or they would be looked for in the data folder.
  // An empty name stays empty, as that is how the steps below know the option was not given.
  if (!script.empty()) script = std::filesystem::absolute(script).string();
  if (!png.empty()) png = std::filesystem::absolute(png).string();
  if (chdir(data.c_str()) != 0) return 2;
  g_pLangStrings->m_strDataPath = data.c_str();
  g_pLangStrings->m_strArxPath = data.c_str();
  g_pGlobalParam->m_dwLanguageID = language;
  g_pGlobalParam->m_dwOemSkin = skin;
  // Every number except 2 and 3 gets the Chinese strings, while the template below is still chosen
  // by the number as typed.
  switch (language) {
    case 2: g_pLangStrings->FillEnglish(); break;
    case 3: g_pLangStrings->FillRussian(); break;
    default: g_pLangStrings->FillChinese(); break;
  }
  const UINT templateId = CDlgCmdEditPath3Bit::TemplateFor(language, skin);

  int status = 0;
  if (!script.empty()) {
    kes::ui::ScriptDriver driver;
    if (!driver.LoadFile(script)) {
      std::fprintf(stderr, "cannot read %s\n", script.c_str());
      return 2;
    }
    // The script driver must be in place before DoModal, and the former one is put back before
    // this block ends and destroys the local driver.
    kes::ui::UiDriver* previous = kes::ui::SetDriver(&driver);
    CAcDbPath path;
    path.m_GY_nTimes = 0;
    path.m_GY_nOffsetType = 1;
    CDlgCmdEditPath3Bit dlg(templateId);
    dlg.m_pPath = &path;
    const INT_PTR result = dlg.DoModal();
    status = driver.Finish();
    kes::ui::SetDriver(previous);
    for (const std::string& line : driver.LogLines()) std::printf("log: %s\n", line.c_str());
    PrintCuts(result, path);
  }
  // The picture is of a second dialog on a path of its own, not the one the script edited.
  if (!png.empty()) {
    kes::ui::TestDriver driver;
    CAcDbPath path;
    CDlgCmdEditPath3Bit dlg(templateId);
    dlg.m_pPath = &path;
    // Stays false if rendering fails or the callback never runs, and either gives exit status 1.
    // Rendering happens inside the callback, while the window is open; Cancel then lets DoModal
    // return.
    bool written = false;
    driver.OnDialog([&](kes::ui::DialogAccess& d) {
      written = kes::ui::RenderWindowToPng(&dlg, png.c_str());
      d.Click(IDCANCEL, nullptr);
    });
    dlg.DoModal();
    if (!written) {
      std::fprintf(stderr, "cannot write %s\n", png.c_str());
      status = 1;
    }
  }
  return status;
}

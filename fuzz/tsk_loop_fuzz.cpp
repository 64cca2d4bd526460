// The settings the special tasks read from outside: the controller's loop file TskLoop.ini and
// the sections of VoskArx.INI of the special-task dialogs, any bytes as either file.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzFile.h"
#include "plugin/autoprog/DlgCmdCreateDentalFileTsk.h"
#include "plugin/autoprog/DlgCmdCreateLatheTsk.h"
#include "plugin/autoprog/DlgCmdCreateSpiralKeyTsk.h"
#include "plugin/autoprog/DlgCmdSelvar_RotateCut.h"
#include "plugin/autoprog/TskLoopFile.h"
#include "plugin/core/LangStrings.h"

namespace {
// Drive C: of this process: the loop folder and the module folder.
const std::string& Root() {
  static const std::string root = [] {
    const std::string r = kes::fuzz::InputFile(".drive");
    std::filesystem::create_directories(r + "/Brennic_TskLoop");
    std::filesystem::create_directories(r + "/PLUGIN");
    setenv("KESTROVA_DRIVE_C", r.c_str(), 1);
    g_pLangStrings->m_strArxPath = "C:\\PLUGIN";
    return r;
  }();
  return root;
}

void WriteAs(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = Root();
  WriteAs(root + "/Brennic_TskLoop/TskLoop.ini", data, size);
  WriteAs(root + "/PLUGIN/VoskArx.INI", data, size);
  (void)Read_LoopEnable();
  CDlgCmdCreateDentalFileTsk dental;
  dental.Load_Ini();
  if (dental.m_nWhorledNumber < 1 || dental.m_nWhorledNumber > 4 || dental.m_nMethod < 0 || dental.m_nMethod > 3)
    __builtin_trap();
  CDlgCmdCreateLatheTsk lathe;
  lathe.Load_Ini();
  CDlgCmdCreateSpiralKeyTsk key;
  key.Load_Ini();
  CDlgCmdSelvar_RotateCut loop;
  loop.Load_Ini();
  // The loop's stored values are held to its fields' ranges.
  if (loop.m_nLoopTimes < 0 || loop.m_nLoopTimes > CDlgCmdSelvar_RotateCut::kMaxLoopTimes || loop.m_nPulsePerTurn < 0 ||
      !(loop.m_doLoopAngle >= 0.0 && loop.m_doLoopAngle <= CDlgCmdSelvar_RotateCut::kMaxLoopAngle))
    __builtin_trap();
  // The steps of a small loop of the loaded angle and pulse count add up to their rounded total.
  const int times = 2 + (loop.m_nLoopTimes & 7);
  if (loop.m_doLoopAngle >= 0.0 && loop.m_doLoopAngle < 1e6 && loop.m_nPulsePerTurn >= 0 && loop.m_nPulsePerTurn < 1000000) {
    INT sum = 0;
    for (INT s : TskLoopSteps(times, loop.m_doLoopAngle, loop.m_nPulsePerTurn)) sum += s;
    if (sum != Round_Pulse(loop.m_nPulsePerTurn * loop.m_doLoopAngle / 360.0)) __builtin_trap();
  }
  return 0;
}

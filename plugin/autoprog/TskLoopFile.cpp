/*
 * Writes the controller's loop file and the numbered task copies. Write_TskLoop first resets the
 * old runs, then writes the general keys, and last gives each run its copy and its step from
 * TskLoopSteps. Key writes report success upwards, so the first failure ends the work.
 */
#include "plugin/autoprog/TskLoopFile.h"

#include <cmath>
#include <limits>

#include "common/core/NumberNarrowing.h"

#include "platform/win/win32.h"

const char* const g_szTskLoopIni = "C:/Brennic_TskLoop/TskLoop.ini";

namespace {
constexpr const char* kSection = "General";

bool WriteKey(const char* key, int value) {
  CString text;
  text.Format("%d", value);
  return WritePrivateProfileString(kSection, key, text, g_szTskLoopIni) != FALSE;
}

// The delay and step keys of run i.
bool WriteRun(int i, int step) {
  CString delay, rotate;
  delay.Format("m_dwDelay_%d", i);
  rotate.Format("m_dwRotateStep_%d", i);
  return WriteKey(delay, 1) && WriteKey(rotate, step);
}
}  // namespace

CString TskLoopCopyName(int i) {
  CString name;
  name.Format("C:/Brennic_TskLoop/%d.tsk", i);
  return name;
}

INT Round_Pulse(double x) {
  if (x < 0.0) return -Round_Pulse(-x);
  // Written as a negation so that NaN also gives 0.
  if (!(x > 0.00001)) return 0;
  // Held to the integer's range: never wrapped round.
  const double b = std::trunc(x);
  const INT whole = NarrowToInteger<INT>(b);
  // The limit sits just under one half so that a half computed slightly low, such as 2.49999995,
  // still rounds up to 3.
  return whole + (x - b > 0.4999999 && whole < std::numeric_limits<INT>::max() ? 1 : 0);
}

std::vector<INT> TskLoopSteps(int times, double angle, int pulsesPerTurn) {
  std::vector<INT> steps;
  INT previous = 0;
  for (int i = 1; i <= times; ++i) {
    const double angleI = i * angle / times;
    // 360 degrees in 3 runs at 1000 pulses gives positions 333, 667 and 1000, hence steps 333, 334
    // and 333.
    const INT p = Round_Pulse(pulsesPerTurn * angleI / 360.0);
    steps.push_back(p - previous);
    previous = p;
  }
  return steps;
}

bool Read_LoopEnable() { return GetPrivateProfileInt(kSection, "m_dwEnable", 0, g_szTskLoopIni) == 1; }

bool Write_TskLoop(const TskLoopSetup& s, CString& failed) {
  failed = g_szTskLoopIni;
  // Going from 5 runs to 3 leaves runs 4 and 5 with step 0. The result of DeleteFile is ignored,
  // so an absent copy does not stop the reset.
  for (int i = 1; i <= s.oldTimes; ++i) {
    DeleteFile(TskLoopCopyName(i));
    if (!WriteRun(i, 0)) return false;
  }
  if (!WriteKey("m_dwEnable", s.enable ? 1 : 0) || !WriteKey("m_dwCounter", 1) || !WriteKey("m_dwTimes", 1))
    return false;
  const std::vector<INT> steps = TskLoopSteps(s.times, s.angle, s.pulsesPerTurn);
  for (int i = 1; i <= s.times; ++i) {
    if (!s.tskFile.IsEmpty() && !CopyFile(s.tskFile, TskLoopCopyName(i), FALSE)) {
      failed = TskLoopCopyName(i);
      return false;
    }
    if (!WriteRun(i, steps[static_cast<size_t>(i - 1)])) return false;
  }
  failed.Empty();
  return true;
}

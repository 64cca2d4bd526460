// The controller's task loop for rotary work: the folder C:/Brennic_TskLoop with its loop file
// TskLoop.ini [General] and one numbered copy of the task per run ("%d.tsk"). The controller
// cuts the task once per run, turning the workpiece by that run's rotary step (pulses).
#pragma once
#include <vector>

#include "platform/mfc/mfc.h"

extern const char* const g_szTskLoopIni;  // "C:/Brennic_TskLoop/TskLoop.ini"

// The numbered copy of run i.
CString TskLoopCopyName(int i);

// x rounded to whole pulses, halves away from zero; magnitudes of 0.00001 or less give 0.
INT Round_Pulse(double x);

// The rotary steps of runs 1..times for the total angle (degrees) and the pulses per turn: each
// the difference of the rounded positions of its run and the one before, so that the steps add
// up to the rounded total.
std::vector<INT> TskLoopSteps(int times, double angle, int pulsesPerTurn);

// The loop file's m_dwEnable is 1.
bool Read_LoopEnable();

struct TskLoopSetup {
  bool enable = false;
  CString tskFile;     // copied once per run; empty: no copies
  int times = 0;       // runs T
  int oldTimes = 0;    // runs of the loop written before, cleared first
  double angle = 0.0;  // total rotation over the T runs, degrees
  int pulsesPerTurn = 0;
};

// Clears the previous loop (its copies deleted, its keys reset), then writes the loop file and
// the copies. Stops at the first copy or key that cannot be written: false with its path in
// failed.
bool Write_TskLoop(const TskLoopSetup& setup, CString& failed);

// The two generator words of a cut in the one-maker (OEM skin 17) database: word 1 (step field
// m_dwCode1, or m_dwBM0 of a cut record) and word 2 (m_dwCode2, or m_dwBM1).
//   word 1: interval code bits 2-3 in bits 1-2, pulse width 3-7, thickness class bit 3 in bit 9,
//           peak current 10-13, interval code bits 0-1 in bits 14-15, gap voltage bits 1-3 in
//           bits 17-19, servo mode 20, thickness class bits 0-2 in bits 21-23, material 27-30,
//           gap voltage bit 0 in bit 31
//   word 2: wire tension 2-5
// Words are passed by value and returned through references: callers holding a word in a packed
// record copy it out and back.
#pragma once
#include "platform/win/types.h"

// Getters return the field (8 bits at most); setters replace the field in the word.
int HFWord_GetPulseWidth(DWORD word);
void HFWord_SetPulseWidth(DWORD& word, int value);  // value not masked: 0..31 expected
int HFWord_GetInterval(DWORD word);
void HFWord_SetInterval(DWORD& word, int value);
int HFWord_GetPeakCurrent(DWORD word);
void HFWord_SetPeakCurrent(DWORD& word, int value);
int HFWord_GetThicknessClass(DWORD word);
void HFWord_SetThicknessClass(DWORD& word, int value);
int HFWord_GetServoMode(DWORD word);  // 0 automatic, 1 manual servo
void HFWord_SetServoMode(DWORD& word, int value);
int HFWord_GetGapVoltage(DWORD word);
void HFWord_SetGapVoltage(DWORD& word, int value);
int HFWord_GetMaterial(DWORD word);
void HFWord_SetMaterial(DWORD& word, int value);
int HFWord_GetWireTension(DWORD word2);
void HFWord_SetWireTension(DWORD& word2, int value);
// Bit 6 of a word (inside the pulse-width field).
int HFWord_GetBit6(DWORD word);
void HFWord_SetBit6(DWORD& word, int value);

// Clears the outputs, then reads each field.
void Unpack_HFWord(int& thicknessClass, int& pulseWidth, int& interval, int& peakCurrent, int& servoMode,
                   int& gapVoltage, int& wireTension, int& material, DWORD word1, DWORD word2);
// Clears both words, then stores the fields.
void Pack_HFWord(int thicknessClass, int pulseWidth, int interval, int peakCurrent, int servoMode, int gapVoltage,
                 int wireTension, int material, DWORD& word1, DWORD& word2);

// Workpiece thickness range of a thickness class in mm, [lo, hi); any other class gives 0..10.
void Get_ThicknessClassRange(double& lo, double& hi, int thicknessClass);

// The DB15 switch word of the Dorum generator, kept in a cut's m_dwBM0: nine small switch groups,
// each stored inverted (a word bit is 1 where the group's bit is 0).
//   HP 0-3 bits 0,1 · L 0-1 bit 2 · C 0-1 bit 3 · FP 0-3 bits 4,5 · SV1 0-15 bits 6,8,9,10 ·
//   IP 0-15 bits 11-14 · FON 0-7 bits 16-18 · Q 0-1 bit 19 · TT 0-3 bits 20,21
// Bits 7, 15 and 22-31 are always 0. BuildSwitchWord enters L, C and Q as 0; PackSwitchGroups
// takes them as given (the generator word of the DB15 process database's editor).
#pragma once
#include <string>

#include "platform/win/types.h"

struct tagSwitchGroups {
  INT HP, L, C, FP, SV1, IP, FON, Q, TT;
};

// The 29-character switch text the word is built through: per group one character per value bit,
// lowest first, then '_' ("00_0_0_00_0000_0000_000_0_00_" for all groups 0). L, C and Q are taken
// as 0; a value outside its group's range is written as 0.
std::string SwitchText(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q, INT tt);
DWORD BuildSwitchWord(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q, INT tt);
DWORD BuildSwitchWord(const tagSwitchGroups& groups);
// The one encoder behind BuildSwitchWord: every group as given, a value outside its range as 0.
DWORD PackSwitchGroups(const tagSwitchGroups& groups);
// The groups of a word, each within its range; bits 7, 15 and 22-31 are ignored.
tagSwitchGroups DecodeSwitchWord(DWORD word);

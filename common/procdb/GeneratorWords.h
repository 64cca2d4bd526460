// Two more packed generator words: the key word of a user process set of the DB15 process
// database, and the generator word of the Pellix generator (kept in the cut record's m_dwBM0).
#pragma once
#include "platform/win/types.h"

// The key word unpacked. Bits: wire 24-27, fluid 20-23, material 16-19, thickness 8-15,
// cuts (number of cuts minus 1) 4-7, quality 0-3; bits 28-31 stay zero.
struct tagDBKeyFields {
  INT m_nWire;
  INT m_nFluid;
  INT m_nMaterial;
  INT m_nThickness;
  INT m_nCuts;
  INT m_nQuality;
};

// Each field masked to its width (thickness 8 bits, the others 4).
DWORD DBKey_Pack(INT wire, INT fluid, INT material, INT thickness, INT cuts, INT quality);
void DBKey_Unpack(DWORD key, tagDBKeyFields& fields);

// Pellix word: pulse-width code bits 0-5, interval code 6-9, current code 10-13 (one bit per tube
// group), voltage code 14-16, low-loss flag 17, grouping flag 18.
// Unpacks the word: codes as they are, the current as a number of tubes, the voltage as a level.
void HFPellix_Unpack(const DWORD* pWord, INT& pulseWidth, INT& interval, INT& current, INT& voltage,
                     INT& lowLoss, INT& grouping);
// Packs raw codes (the current and voltage codes, not the counts Unpack returns).
void HFPellix_Pack(const INT& pulseWidth, const INT& interval, const INT& currentCode, const INT& voltageCode,
                   const INT& lowLoss, const INT& grouping, DWORD* pWord);
// Tubes of a current code: bits 0 and 1 count 1 each, bits 2 and 3 count 3 each.
INT HFPellix_CurrentFromCode(DWORD code);
// Level of a voltage code: 3 when bit 2 is set, else 2 when bit 1 is set, else 1.
INT HFPellix_VoltageFromCode(DWORD code);

// The Pellix dialog's lists: tube mask of a current position (0..8: 0, 1, 3, 4, 5, 7, 12, 13, 15;
// any other position 0), voltage code of a level position (0, 1, 2: 1, 2, 4; any other 1).
DWORD CurrentToTubeMask(INT position);
DWORD VoltageToCode(INT position);

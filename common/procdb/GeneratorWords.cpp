/*
 * Both words are built by Place, which masks a value and shifts it up, and read by Bits, which
 * shifts down and masks, so a writer and its reader must name the same shift and mask for a field.
 * The Pellix reader also passes its current and voltage codes through the two FromCode functions,
 * while the last two functions turn list positions into codes.
 */
#include "common/procdb/GeneratorWords.h"

namespace {
DWORD Bits(DWORD word, int shift, DWORD mask) { return (word >> shift) & mask; }
// The mask comes before the shift, so an oversized or negative value loses its high bits rather
// than spilling into the next field: -1 with mask 0xF places 15.
DWORD Place(INT value, int shift, DWORD mask) { return (static_cast<DWORD>(value) & mask) << shift; }
}  // namespace

DWORD DBKey_Pack(INT wire, INT fluid, INT material, INT thickness, INT cuts, INT quality) {
  return Place(wire, 24, 0xF) | Place(fluid, 20, 0xF) | Place(material, 16, 0xF) | Place(thickness, 8, 0xFF) |
         Place(cuts, 4, 0xF) | Place(quality, 0, 0xF);
}

void DBKey_Unpack(DWORD key, tagDBKeyFields& f) {
  f.m_nWire = static_cast<INT>(Bits(key, 24, 0xF));
  f.m_nFluid = static_cast<INT>(Bits(key, 20, 0xF));
  f.m_nMaterial = static_cast<INT>(Bits(key, 16, 0xF));
  f.m_nThickness = static_cast<INT>(Bits(key, 8, 0xFF));
  f.m_nCuts = static_cast<INT>(Bits(key, 4, 0xF));
  f.m_nQuality = static_cast<INT>(Bits(key, 0, 0xF));
}

// Code 13 (binary 1101) gives 1 + 0 + 3 + 3 = 7. Codes 1 and 2 both give 1, so a count can't be
// turned back into its code.
INT HFPellix_CurrentFromCode(DWORD code) {
  return static_cast<INT>((code & 1) + ((code >> 1) & 1) + 3 * ((code >> 2) & 1) + 3 * ((code >> 3) & 1));
}

INT HFPellix_VoltageFromCode(DWORD code) {
  if (code & 4) return 3;
  if (code & 2) return 2;
  return 1;
}

void HFPellix_Unpack(const DWORD* pWord, INT& pulseWidth, INT& interval, INT& current, INT& voltage, INT& lowLoss,
                     INT& grouping) {
  const DWORD w = *pWord;
  pulseWidth = static_cast<INT>(Bits(w, 0, 0x3F));
  interval = static_cast<INT>(Bits(w, 6, 0xF));
  current = HFPellix_CurrentFromCode(Bits(w, 10, 0xF));
  voltage = HFPellix_VoltageFromCode(Bits(w, 14, 0x7));
  lowLoss = static_cast<INT>(Bits(w, 17, 1));
  grouping = static_cast<INT>(Bits(w, 18, 1));
}

void HFPellix_Pack(const INT& pulseWidth, const INT& interval, const INT& currentCode, const INT& voltageCode,
                   const INT& lowLoss, const INT& grouping, DWORD* pWord) {
  *pWord = Place(pulseWidth, 0, 0x3F) | Place(interval, 6, 0xF) | Place(currentCode, 10, 0xF) |
           Place(voltageCode, 14, 0x7) | Place(lowLoss, 17, 1) | Place(grouping, 18, 1);
}

DWORD CurrentToTubeMask(INT position) {
  // HFPellix_CurrentFromCode of each entry equals its index, so a chosen position reads back as
  // that many tubes: position 6 gives 12, which counts 3 + 3.
  static const DWORD kMasks[] = {0, 1, 3, 4, 5, 7, 12, 13, 15};
  return position >= 0 && position <= 8 ? kMasks[position] : 0;
}

DWORD VoltageToCode(INT position) {
  // Position p reads back through HFPellix_VoltageFromCode as level p + 1.
  static const DWORD kCodes[] = {1, 2, 4};
  return position >= 0 && position <= 2 ? kCodes[position] : 1;
}

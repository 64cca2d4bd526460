/*
 * Encodes switch groups into a word by way of a text of '0' and '1' characters, and decodes the
 * word straight from its bits. Both directions follow kSwitchGroups, so a layout change there must
 * keep positions and word bits consistent.
 */
#include "common/procdb/SwitchWord.h"

#include "common/procdb/SwitchWordGroups.h"

namespace {
// L, C and Q never enter the word as set.
tagSwitchGroups ForTheWord(tagSwitchGroups g) {
  g.L = g.C = g.Q = 0;
  return g;
}

std::string TextOf(const tagSwitchGroups& g) {
  std::string text;
  for (const SwitchGroupLayout& s : kSwitchGroups) {
    const INT v = g.*s.value;
    // Without this check FP 5 would lose its top bit and be written as 1 instead of 0.
    const bool inRange = v >= 0 && v <= s.max;
    for (int k = 0; k < s.bits; ++k) text += inRange && ((v >> k) & 1) ? '1' : '0';
    text += '_';
  }
  return text;
}
}  // namespace

std::string SwitchText(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q, INT tt) {
  return TextOf(ForTheWord({hp, l, c, fp, sv1, ip, fon, q, tt}));
}

DWORD PackSwitchGroups(const tagSwitchGroups& groups) {
  const std::string text = TextOf(groups);
  DWORD word = 0;
  // SV1 5 has the text "1010"; its zeros at k = 1 and 3 set word bits 8 and 10.
  for (const SwitchGroupLayout& s : kSwitchGroups)
    for (int k = 0; k < s.bits; ++k)
      if (text[static_cast<size_t>(s.position + k)] == '0') word |= 1u << s.wordBit[k];
  return word;
}

DWORD BuildSwitchWord(const tagSwitchGroups& groups) { return PackSwitchGroups(ForTheWord(groups)); }

DWORD BuildSwitchWord(INT hp, INT l, INT c, INT fp, INT sv1, INT ip, INT fon, INT q, INT tt) {
  return BuildSwitchWord(tagSwitchGroups{hp, l, c, fp, sv1, ip, fon, q, tt});
}

tagSwitchGroups DecodeSwitchWord(DWORD word) {
  // Undoes the inverted storage once for all groups: for SV1 5, bits 6 and 9 now read 1, giving 1
  // + 4.
  const DWORD w = ~word;
  tagSwitchGroups g{};
  for (const SwitchGroupLayout& s : kSwitchGroups) {
    INT v = 0;
    for (int k = 0; k < s.bits; ++k) v |= static_cast<INT>((w >> s.wordBit[k]) & 1) << k;
    g.*s.value = v;
  }
  return g;
}

// The row formats of the cut table: the cells of one cut by layout, and the layout choice.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/core/NumberNarrowing.h"
#include "common/params/generator/DlgParamLibraryBase.h"
#include "common/procdb/GeneratorWords.h"
#include "common/procdb/HFCodec.h"
#include "common/procdb/HFLibraryCodes.h"
#include "common/procdb/PowerCode.h"
#include "common/procdb/TornasWords.h"
#include "plugin/core/LangStrings.h"
#include "plugin/params/dialogs/CutTable.h"

namespace {
using Cells = std::vector<CString>;

// The attribute lets the compiler check the arguments of a call against its format string. In this
// position it is accepted on a declaration but not on a definition, hence the separate prototype.
CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Fmt(const char* format, ...) {
  // vsnprintf never writes past the buffer and ends the text with a zero, so a longer result is
  // cut to 63 characters. The returned CString holds its own copy of the text.
  char text[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A field of the packed record, taken by value (no reference binds to a packed field).
template <typename V>
V Field(V value) {
  return value;
}
CString Offset(const CTrackParam& r) { return Fmt("%.3f", Field(r.m_doOffset)); }
CString LimitTruncated(const CTrackParam& r) { return Fmt("%d", NarrowToInteger<int>(Field(r.m_doLimitSpeed))); }
// Adds half a unit before the same narrowing that LimitTruncated uses: for a limit of 5.7 the
// narrowing gets 6.2 here and 5.7 there. Each layout picks one of the two, so they are not
// interchangeable.
CString LimitRounded(const CTrackParam& r) { return Fmt("%d", NarrowToInteger<int>(Field(r.m_doLimitSpeed) + 0.5)); }
CString Stamp(const CTrackParam& r) {
  INT t[6];
  // Copies the bytes into an aligned array, since a member of the packed record may lie at an
  // address unfit for an INT pointer.
  std::memcpy(t, r.m_nTime, sizeof t);
  return LibraryTimeText(t);
}
CString Remark(const CTrackParam& r) { return RemarkOf(r.m_szRemark); }
CString Int(DWORD v) { return Fmt("%d", int(v)); }
// The format has to suit the type of the converted pulse width, as the compiler cannot check a
// format passed in at run time.
CString PulseUs(const CTrackParam& r, const char* format) {
  return Fmt(format, HF_PulseWidthCodeToUs(INT(Field(r.m_dwPulseWidth))));
}

// The logical Dorum word is the complement of m_dwBM0; a field of bits hi..lo as a number.
int Bits(DWORD w, int hi, int lo) { return int((w >> lo) & ((1u << (hi - lo + 1)) - 1)); }
Cells Dorum(CTrackParam& r) {
  // After the complement a stored 0 bit reads as 1. For example, m_dwBM0 = 0xFFFFFFFE gives w = 1,
  // so the field of bits 1..0 is 1.
  const DWORD w = ~Field(r.m_dwBM0);
  // Joins two separate fields into one number from 0 to 15: bits 10..8 are the upper three bits
  // and bit 6 the lowest. With 5 in bits 10..8 and bit 6 set, the result is 5 * 2 + 1 = 11.
  const int sv1 = (Bits(w, 10, 8) << 1) | Bits(w, 6, 6);
  // Twelve cells for the thirteen Dorum columns, as the first column is not filled here. The last
  // three, under SV2, XS and YS, come from fields of their own and not from the word.
  return {Offset(r),
          PulseUs(r, "%.3f"),
          Int(HF_CodeToInterval(INT(Field(r.m_dwPulseInterval)))),
          Fmt(" %d", Bits(w, 14, 11)),
          Fmt(" %d", Bits(w, 1, 0)),
          Fmt(" %d", Bits(w, 21, 20)),
          Fmt(" %d", Bits(w, 5, 4)),
          Fmt(" %d", Bits(w, 18, 16)),
          Fmt(" %d", sv1),
          Int(Field(r.m_dwVFSpeed)),
          LimitRounded(r),
          Int(Field(r.m_dwSilkSpeed))};
}

Cells HF(CTrackParam& r) {
  // The text helper takes the code by address and may change it, so it works on an aligned local
  // and not on the packed member.
  DWORD code = Field(r.m_dwPulseWidth);
  const CString pulse = ParamLibHF_PulseWidthText(&code);
  // Stores the code back after the helper has run. Without this the cell could show a corrected
  // code while the record kept the old one.
  std::memcpy(&r.m_dwPulseWidth, &code, sizeof code);
  return {Offset(r),
          pulse,
          ParamLibHF_RatioText(Field(r.m_dwPulseInterval)),
          ParamLibHF_ModeText(Field(r.m_dwPulse_GroupWidth)),
          ParamLibHF_PeakText(Field(r.m_dwPulse_GroupInterval)),
          Int(Field(r.m_dwSilkSpeed)),
          Int(Field(r.m_dwVFSpeed)),
          LimitTruncated(r),
          Remark(r),
          Stamp(r)};
}

// Control word in m_dwPulseWidth, pulse word in m_dwPulseInterval, interval word in
// m_dwPulse_GroupWidth.
Cells Tornas(CTrackParam& r) {
  // The helpers take addresses, so the words are copied out of the packed record first. The copies
  // are const and nothing is written back, so unlike HF this format leaves the record unchanged.
  const DWORD control = Field(r.m_dwPulseWidth), pulse = Field(r.m_dwPulseInterval),
              interval = Field(r.m_dwPulse_GroupWidth);
  return {Offset(r),
          Fmt("%.1f", ParamLibTornas_PulseWidthUs(&pulse)),
          Fmt("%.1f", ParamLibTornas_IntervalUs(&interval)),
          Fmt("%d", ParamLibTornas_GroupCount(&control)),
          Fmt("%.1f", ParamLibTornas_GroupIntervalUs(&control)),
          Fmt("%.1f", ParamLibTornas_NegPulseWidthUs(&pulse)),
          Fmt("%d", ParamLibTornas_Power(&control)),
          Fmt("%d", ParamLibTornas_HighVoltage(&control)),
          Fmt("%d", ParamLibTornas_SV(&interval)),
          Int(Field(r.m_dwSilkSpeed)),
          Int(Field(r.m_dwVFSpeed)),
          LimitRounded(r)};
}

Cells KTRV(CTrackParam& r) {
  DWORD code = Field(r.m_dwPulseWidth);
  // Here the pulse width field supplies the cell under the group heading; as in HF, the code is
  // copied out, given to the helper and stored back.
  const CString group = ParamLibKTRV_PulseWidthText(&code);
  std::memcpy(&r.m_dwPulseWidth, &code, sizeof code);
  return {Offset(r), group, Int(Field(r.m_dwVFSpeed)), LimitTruncated(r)};
}

Cells Kimbel(CTrackParam& r) {
  // The speed limit keeps one decimal here, while the other layouts that show it narrow it to a
  // whole number.
  return {Offset(r), Int(HF_CountPowerTubes(Field(r.m_dwHFChannelCode))), Int(Field(r.m_dwSilkSpeed)),
          Int(Field(r.m_dwVFSpeed)), Fmt("%.1f", Field(r.m_doLimitSpeed))};
}

Cells Pellix(CTrackParam& r) {
  const DWORD word = Field(r.m_dwBM0);
  INT pulse = 0, interval = 0, current = 0, voltage = 0, lowLoss = 0, grouping = 0;
  // Splits the one word into six values through reference parameters; the cells below show them in
  // the order of the Pellix headings.
  HFPellix_Unpack(&word, pulse, interval, current, voltage, lowLoss, grouping);
  // The wire speed follows the speed limit in this layout, whereas HF, Tornas and Hobrek put it
  // before the tracking value. Keep the cells in step with the heading rows.
  return {Offset(r),
          Fmt("%d", pulse),
          Fmt("%d", interval),
          Fmt("%d", current),
          Fmt("%d", voltage),
          Fmt("%d", lowLoss),
          Fmt("%d", grouping),
          Int(Field(r.m_dwVFSpeed)),
          LimitTruncated(r),
          Int(Field(r.m_dwSilkSpeed)),
          Remark(r),
          Stamp(r)};
}

Cells Hobrek(CTrackParam& r) {
  // The fields are shown as the plain numbers stored, with no decoding of pulse or interval as in
  // the Dorum row.
  return {Offset(r),
          Int(Field(r.m_dwSwitchCode)),
          Int(Field(r.m_dwPulseWidth)),
          Int(Field(r.m_dwPulseInterval)),
          Int(Field(r.m_dwHFChannelCode)),
          Int(Field(r.m_dwSilkSpeed)),
          Int(Field(r.m_dwVFSpeed)),
          LimitTruncated(r),
          Stamp(r)};
}

Cells ThreeBit(CTrackParam& r) {
  return {Offset(r), Int(Field(r.m_dwVFSpeed)), LimitTruncated(r), Int(Field(r.m_dwSwitchCode))};
}

Cells Skin2(CTrackParam& r) { return {Offset(r), Int(Field(r.m_dwSwitchCode))}; }

// The per-cut table's power-code row: the offset and the eight texts of the word under their
// headings; the wire speed, speed limit and time stamp columns stay empty.
Cells PowerCode(CTrackParam& r) {
  const DWORD w = Field(r.m_dwBM0);
  // The three empty strings hold the places of columns without a value. Without them the tension
  // and the last text would slide left under the wrong headings.
  return {Offset(r),           PowerCode_PonText(w),     PowerCode_PoffText(w), PowerCode_IPText(w),
          PowerCode_HeightText(w), PowerCode_VF1Text(w), PowerCode_VF2Text(w),  CString(),
          PowerCode_TensionText(w), CString(),           CString(),             PowerCode_MAText(w)};
}

// The taper table's power-code row: the offset, six texts of the word, the speed limit and the
// time stamp (the layout has no remark column).
Cells PowerCode10(CTrackParam& r) {
  const DWORD w = Field(r.m_dwBM0);
  // Nine cells for a ten-column layout. The second VF text and the MA text of the per-cut row have
  // no column here.
  return {Offset(r),          PowerCode_PonText(w),    PowerCode_PoffText(w),    PowerCode_IPText(w),
          PowerCode_HeightText(w), PowerCode_VF1Text(w), PowerCode_TensionText(w), LimitTruncated(r),
          Stamp(r)};
}

// The skin layouts in the order they are tested.
const struct {
  // Each skin number stands in the list once, so the order of the rows does not affect the result.
  DWORD skin;
  CutTableFamily layout;
} kSkinLayouts[] = {
    {14, CutTableFamily::HF},     {10, CutTableFamily::Tornas},      {11, CutTableFamily::KTRV},
    {13, CutTableFamily::Kimbel}, {12, CutTableFamily::Pellix},      {17, CutTableFamily::NewDatabase},
    {50, CutTableFamily::Hobrek},
};
}  // namespace

bool CutTableFamilyFollowsSwitch(DWORD oemSkin) {
  // Searches the same list as ChooseCutTableFamily, so a skin added there is at once excluded from
  // following the switch.
  for (const auto& s : kSkinLayouts)
    if (s.skin == oemSkin) return false;
  return true;
}

// A skin layout wins over the switch: skin 14 gives HF even with the switch on. A skin outside the
// list, such as 3, gives Dorum for any value but 0 and Std for 0.
CutTableFamily ChooseCutTableFamily(DWORD oemSkin, DWORD dorumEnable) {
  for (const auto& s : kSkinLayouts)
    if (s.skin == oemSkin) return s.layout;
  return dorumEnable != 0 ? CutTableFamily::Dorum : CutTableFamily::Std;
}

std::vector<CString> CutTableCells(CutTableFamily layout, CTrackParam& r) {
  // Every family has a case and there is no default, so a compiler that warns about unhandled enum
  // values can point out a newly added one.
  switch (layout) {
    case CutTableFamily::Std: break;  // the standard rows are those of the shared row filler
    case CutTableFamily::Dorum: return Dorum(r);
    case CutTableFamily::HF: return HF(r);
    case CutTableFamily::Tornas: return Tornas(r);
    case CutTableFamily::KTRV: return KTRV(r);
    case CutTableFamily::Kimbel: return Kimbel(r);
    case CutTableFamily::Pellix: return Pellix(r);
    case CutTableFamily::Hobrek: return Hobrek(r);
    case CutTableFamily::NewDatabase: break;  // the new-database editor's own rows
    case CutTableFamily::ThreeBit: return ThreeBit(r);
    case CutTableFamily::Skin2: return Skin2(r);
    case CutTableFamily::PowerCode: return PowerCode(r);
    case CutTableFamily::PowerCode10: return PowerCode10(r);
  }
  // Reached for Std and NewDatabase. An empty result means that the caller has to fill the row by
  // other means, not that the cut has no data.
  return {};
}

/*
 * Holds the fixed texts behind the expert combo boxes, code texts and process labels. A code is a
 * position in its list, for the pulse-width groups after adding the base of the group, so
 * inserting or reordering entries changes the meaning of stored codes. The arrays stay private to
 * this file and are published as pointer-and-count views, which copy nothing. The combo and text
 * versions of a list have to stay parallel, because a code picked through one is displayed through
 * the other. Two integer tables select the part of a list that suits a thickness class.
 */
#include "plugin/procdb/makers/ExpertListTables.h"

#include <iterator>

namespace {
// Takes the count from the array type, so it cannot drift from the entries. The view only points
// at the array, which must therefore outlive it.
template <size_t n>
constexpr ExpertTextList Of(const char* const (&texts)[n]) {
  return {texts, static_cast<int>(n)};
}

constexpr const char* kThicknessCombo[] = {"0-10",    "10-20",   "20-40",   "40-80",   "80-150",
                                           "150-250", "250-350", "350-500", "500-650", "650-800"};
constexpr const char* kServo[] = {"自动伺服", "手动伺服"};
// Serves two lists: all sixteen entries for the gap voltage and the first twelve for the peak
// current.
constexpr const char* kOneToSixteen[] = {"1", "2", "3",  "4",  "5",  "6",  "7",  "8",
                                         "9", "10", "11", "12", "13", "14", "15", "16"};
// The steps are not even at the end: code 14 means 18 and code 15 means 20, so the value cannot be
// computed from the code.
constexpr const char* kTensionCombo[] = {"3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10",
                                         "11", "12", "13", "14", "15", "16", "18", "20"};
// The order must match kMaterialText and kMaterialTags, which are indexed by the same code.
constexpr const char* kMaterialCombo[] = {"模具钢",   "紫铜",     "黄铜",      "铸铝",
                                          "合金铝",   "硬质合金", "特殊材料1", "特殊材料2"};
constexpr const char* kWireSpeedCombo[] = {"0", "1", "2", "3"};
constexpr const char* kIntervalCombo[] = {"3",   "3.5", "3.75", "4",   "4.5", "4.75", "5", "5.3",
                                          "5.5", "5.75", "6",    "6.5", "7",   "7.5",  "8", "9"};
// The four groups follow each other in kPulseWidthText. Entry 2 of the third group, "6", is code
// 16 + 2 = 18, shown there as " 6.0".
constexpr const char* kPulseGroup0[] = {"0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6", "1.8"};
constexpr const char* kPulseGroup8[] = {"0.8", "1.2", "1.6", "2.0", "2.4", "2.8", "3.2", "3.6"};
constexpr const char* kPulseGroup16[] = {"2", "4", "6", "8", "10", "12", "14", "16"};
constexpr const char* kPulseGroup24[] = {"5", "10", "20", "30", "40", "50", "60", "80"};

constexpr const char* kThicknessText[] = {"  0- 10", " 10- 20", " 20- 40", " 40- 80", " 80-150",
                                          "150-250", "250-350", "350-500", "500-650", "650-800"};
// Some widths occur twice, such as 0.8 at codes 2 and 8, so a text does not identify its code.
constexpr const char* kPulseWidthText[] = {" 0.4", " 0.6", " 0.8", " 1.0", " 1.2", " 1.4", " 1.6", " 1.8",
                                           " 0.8", " 1.2", " 1.6", " 2.0", " 2.4", " 2.8", " 3.2", " 3.6",
                                           " 2.0", " 4.0", " 6.0", " 8.0", "10.0", "12.0", "14.0", "16.0",
                                           " 5.0", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "80.0"};
constexpr const char* kIntervalText[] = {"3.00", "3.50", "3.75", "4.00", "4.50", "4.75", "5.00", "5.30",
                                         "5.50", "5.75", "6.00", "6.50", "7.00", "7.50", "8.00", "9.00"};
constexpr const char* kPeakCurrentText[] = {"  1", "  2", "  3", "  4", "  5", "  6",
                                            "  7", "  8", "  9", "10",  "11",  "12"};
constexpr const char* kGapVoltageText[] = {"  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8",
                                           "  9", "10",  "11",  "12",  "13",  "14",  "15",  "16"};
constexpr const char* kWireTensionText[] = {"  3", "  4", "  5", "  6", "  7", "  8", "  9", "10",
                                            "11",  "12",  "13",  "14",  "15",  "16",  "18",  "20"};
constexpr const char* kMaterialText[] = {"    模具钢  ", "      紫铜    ", "      黄铜    ", "      铸铝    ",
                                         "    合金铝  ", "硬质合金  ",     "特殊材料1",      "特殊材料2"};
// Longer than the combo list: codes 4 to 6 have a text but cannot be picked.
constexpr const char* kWireSpeedText[] = {"0", "1", "2", "3", "4", "5", "6"};

constexpr const char* kMaterialTags[] = {"S", "Co", "Br", "Al", "Aa", "HC", "Sp1", "Sp2"};
// Entry i is the lower end of thickness class i, for example "80" for class 4.
constexpr const char* kThicknessBounds[] = {"0", "10", "20", "40", "80", "150", "250", "350", "500", "650"};
}  // namespace

const ExpertTextList kComboThicknessClass = Of(kThicknessCombo);
const ExpertTextList kComboServo = Of(kServo);
const ExpertTextList kComboGapVoltage = Of(kOneToSixteen);
const ExpertTextList kComboWireTension = Of(kTensionCombo);
const ExpertTextList kComboMaterial = Of(kMaterialCombo);
const ExpertTextList kComboWireSpeed = Of(kWireSpeedCombo);
const ExpertTextList kComboPeakCurrent = {kOneToSixteen, 12};  // the first 4, 9 or 12 by class
const ExpertTextList kComboInterval = Of(kIntervalCombo);
const ExpertTextList kComboPulseWidthGroups[4] = {Of(kPulseGroup0), Of(kPulseGroup8), Of(kPulseGroup16),
                                                  Of(kPulseGroup24)};
// Indexed by class band and zero-based cut. Class 2 at cut index 1 gives group 2, whose codes
// start at 16.
const int kPulseWidthGroupOfCut[2][7] = {
    {3, 2, 1, 0, 3, 3, 3},  // classes 0..4
    {3, 2, 2, 1, 0, 3, 3},  // classes 5..9
};
// Class 5 starts at code 3, so its list begins with "4" and the three smaller intervals are not
// offered.
const int kIntervalStart[10] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 6};

const ExpertTextList kTextThicknessClass = Of(kThicknessText);
const ExpertTextList kTextPulseWidth = Of(kPulseWidthText);
const ExpertTextList kTextInterval = Of(kIntervalText);
const ExpertTextList kTextPeakCurrent = Of(kPeakCurrentText);
const ExpertTextList kTextServo = Of(kServo);
const ExpertTextList kTextGapVoltage = Of(kGapVoltageText);
const ExpertTextList kTextWireTension = Of(kWireTensionText);
const ExpertTextList kTextMaterial = Of(kMaterialText);
const ExpertTextList kTextWireSpeed = Of(kWireSpeedText);

const ExpertTextList kLabelMaterialTags = Of(kMaterialTags);
const ExpertTextList kLabelThicknessBounds = Of(kThicknessBounds);

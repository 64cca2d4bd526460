/*
 * Holds the constant data that the layout and caption queries look up: one row per database
 * layout, and per layout the lists that turn a record's level bytes into texts. A level byte is
 * the index into its list, so the order of the entries is part of the file format and a new entry
 * belongs at the end. The texts are mostly pointers to CLangStrings members, resolved only when a
 * caption is built.
 */
#include "plugin/procdb/makers/DatabaseInstructionTables.h"

#include <iterator>

using L = CLangStrings;

// Indexed by QytLayoutIndex, so the rows must keep the order of that enum. The choice counts are
// written by hand and are not tied to the caption lists below; a change to one does not reach the
// other. Dorum has the level counts of the default row but its own folder and file.
const QytLayoutRow kQytLayouts[5] = {
    {6, {3, 2, 5, 11, 4, 3}, "/DataBase/database_buttons", "/DataBase/database.qyt"},
    {5, {3, 12, 11, 3, 3}, "/DataBase/database_buttons_qzw", "/DataBase/database_qzw.qyt"},
    {6, {4, 2, 6, 8, 3, 3}, "/DataBase/database_buttons_vank", "/DataBase/database_vank.qyt"},
    {4, {6, 8, 7, 3}, "/DataBase/database_buttons_hobrek", "/DataBase/database_hobrek.qyt"},
    {6, {3, 2, 5, 11, 4, 3}, "/DataBase/database_buttons_Dorum", "/DataBase/database_Dorum.qyt"},
};

namespace {
constexpr double kWires[] = {0.12, 0.18, 0.20, 0.25};  // the first three, or all four (vank)

constexpr LangText kFluidsDefault[] = {&L::m_strQryFluidWater, &L::m_strQryFluidOil};
constexpr LangText kFluidsVank[] = {&L::m_strQryListB1, &L::m_strQryListB2};

constexpr LangText kMaterialsDefault[] = {&L::m_strQrySteelHard, &L::m_strQrySteelSoft, &L::m_strQryCopper,
                                          &L::m_strQryAluminium, &L::m_strQryCarbide};
constexpr LangText kMaterialsQzw[] = {&L::m_strQryListA1, &L::m_strQryListA2,  &L::m_strQryListA3,
                                      &L::m_strQryListA4, &L::m_strQryListA5,  &L::m_strQryListA6,
                                      &L::m_strQryListA7, &L::m_strQryListA8,  &L::m_strQryListA9,
                                      &L::m_strQryListA10, &L::m_strQryListA11, &L::m_strQryListA12};
constexpr LangText kMaterialsVank[] = {&L::m_strQryListB3, &L::m_strQryListB4, &L::m_strQryListB5, &L::m_strQryListB6,
                                       &L::m_strQryListB7, &L::m_strQryListB8, &L::m_strQryListB9};
constexpr LangText kMaterialsHobrek[] = {&L::m_strQryListC1, &L::m_strQryListC2, &L::m_strQryListC3,
                                         &L::m_strQryListC4, &L::m_strQryListC5, &L::m_strQryListC6,
                                         &L::m_strQryListC7};

// Byte 5 reads "100～130" here but "100～120" in the two lists below, so a thickness byte means
// nothing without its layout.
constexpr const char* kThicknessDefault[] = {"1～20",    "20～40",   "40～60",   "60～80",   "80～100", "100～130",
                                             "130～160", "160～190", "190～220", "220～260", "260～300"};
constexpr const char* kThicknessVank[] = {"0～20",   "20～40",   "40～60",   "60～80",
                                          "80～100", "100～120", "120～150", "150～200"};
// The padding blanks are part of the text and would count in a comparison with the vank texts.
constexpr const char* kThicknessHobrek[] = {"    0～  20", "  20～  40", "  40～  60", "  60～  80",
                                            "  80～100",   "100～120",   "120～150",   "150～200"};

// Takes the length from the array itself, so a list and its count cannot drift apart. It needs a
// real array; the null lists get a written 0.
constexpr int N(auto& a) { return static_cast<int>(std::size(a)); }
}  // namespace

const LangText kRoughnessTexts[3] = {&L::m_strQryRough, &L::m_strQryStandard, &L::m_strQryFine};

// The 3 leaves out the last wire of kWires, and the closing number is cutCount: bytes 0 to 3 read
// as 1 to 4 cuts.
const QytCaptionLists kCaptionsDefault = {kWires,           3, kFluidsDefault, N(kFluidsDefault), kMaterialsDefault,
                                          N(kMaterialsDefault), kThicknessDefault, N(kThicknessDefault), 4};
const QytCaptionLists kCaptionsQzw = {kWires,          3, nullptr, 0, kMaterialsQzw, N(kMaterialsQzw), kThicknessDefault,
                                      N(kThicknessDefault), 4};
const QytCaptionLists kCaptionsVank = {kWires,         4, kFluidsVank, N(kFluidsVank), kMaterialsVank, N(kMaterialsVank),
                                       kThicknessVank, N(kThicknessVank), 3};
// No wire or fluid list, so bytes 0 and 1 are ignored; up to 7 cuts are read from byte 4.
const QytCaptionLists kCaptionsHobrek = {nullptr, 0, nullptr, 0, kMaterialsHobrek, N(kMaterialsHobrek),
                                         kThicknessHobrek, N(kThicknessHobrek), 7};

/*
 * Answers questions about the makers' databases from constant tables and moves one cut's values
 * into and out of a stored step. The layout queries all go through LayoutOf, the ranges through
 * RangesOf and the captions through CaptionsOf; the methods only choose the table row or the
 * bound. The hobrek step methods copy the values as they are, while the normal ones convert
 * between values and HF codes. The three objects hold no data of their own, but layouts and
 * captions read g_pLangStrings, which must be set before they are asked for.
 */
#include "plugin/procdb/makers/DatabaseInstruction.h"

#include <cmath>
#include <type_traits>

#include "common/procdb/HFCodec.h"
#include "plugin/procdb/makers/DatabaseInstructionTables.h"

// Breaks the build if the interface's query gets a body or, with the next check, if one of the
// three classes is derived from it.
static_assert(std::is_abstract_v<CDatabaseInstruction>);
static_assert(!std::is_base_of_v<CDatabaseInstruction, CDatabaseInstruction_Dorum> &&
              !std::is_base_of_v<CDatabaseInstruction, CDatabaseInstruction_Hobrek> &&
              !std::is_base_of_v<CDatabaseInstruction, CDatabaseInstruction_Normal>);

namespace {
const CDatabaseInstruction_Dorum s_dorum;
const CDatabaseInstruction_Hobrek s_hobrek;
const CDatabaseInstruction_Normal s_normal;

// Fills every field of out, so a reused object keeps nothing of an earlier layout. The index is
// not checked: it must be one of the QytLayoutIndex values.
void LayoutOf(QytLayoutIndex index, tagQytLayoutInfo& out) {
  const QytLayoutRow& row = kQytLayouts[index];
  out.m_nLevelCount = row.levelCount;
  // All 12 places are copied, including the zeros behind the used levels; hobrek gives 6, 8, 7, 3
  // and then eight zeros.
  for (int i = 0; i < 12; ++i) out.m_nLevelChoices[i] = row.choices[i];
  // No separator is added, because the table texts begin with a slash: a data path "data" and the
  // qzw row give "data/DataBase/database_qzw.qyt".
  const std::string data = static_cast<LPCTSTR>(g_pLangStrings->m_strDataPath);
  out.m_strButtonFolder = data + row.buttonFolder;
  out.m_strDatabaseFile = data + row.databaseFile;
}

// Normal and Dorum bounds; hobrek widens the interval and group bounds.
void RangesOf(tagQytValueRanges& r, int groupMax) {
  // The values are matched to the fields by position, so a field inserted or moved in
  // tagQytValueRanges must be followed here. groupMax is the upper bound of three ranges:
  // m_nToffMax, m_nGponMax and m_nGpoffMax.
  r = {0.0, 1.0, 0.0, 255.0, 0, groupMax, 0, groupMax, 0, groupMax, 0, 250, 0.0, 500.0};
}

// Reads the string set at each call, so the text follows the set that g_pLangStrings points to at
// that moment.
std::string Text(LangText member) { return static_cast<LPCTSTR>(g_pLangStrings->*member); }

// Each level byte that holds a listed value replaces its caption.
void CaptionsOf(const QytCaptionLists& lists, const tagQytRecord& r, tagQytRecordCaptions& c) {
  // Starts from the defaults, so a level without a listed value shows its placeholder and not the
  // caption of the record shown before.
  c = tagQytRecordCaptions();
  const int wire = r.m_byLevel[0], fluid = r.m_byLevel[1], material = r.m_byLevel[2];
  const int thickness = r.m_byLevel[3], cuts = r.m_byLevel[4], roughness = r.m_byLevel[5];
  // The count guards the pointer too: a layout without this level has a count of 0 and a null
  // list, which is then never read. Wire byte 3 reads 0.25 with the four vank wires, but keeps the
  // default 0.20 where only three are listed.
  if (wire < lists.wireCount) c.m_doWireDiameter = lists.wires[wire];
  if (fluid < lists.fluidCount) c.m_strFluid = Text(lists.fluids[fluid]);
  if (material < lists.materialCount) c.m_strMaterial = Text(lists.materials[material]);
  if (thickness < lists.thicknessCount) c.m_strThickness = lists.thicknesses[thickness];
  // The byte counts from zero: 0 reads as 1 cut, 3 as 4 cuts where cutCount is at least 4.
  if (cuts < lists.cutCount) c.m_nCuts = cuts + 1;
  // The 3 is the length of kRoughnessTexts, which all layouts share, so it is not part of the
  // lists.
  if (roughness < 3) c.m_strRoughness = Text(kRoughnessTexts[roughness]);
}

bool Near(double a, double b) { return std::fabs(a - b) < 0.0001; }
}  // namespace

const CDatabaseInstruction_Dorum* const g_pDatabaseInstruction_Dorum = &s_dorum;
const CDatabaseInstruction_Hobrek* const g_pDatabaseInstruction_Hobrek = &s_hobrek;
const CDatabaseInstruction_Normal* const g_pDatabaseInstruction_Normal = &s_normal;

void CDatabaseInstruction_Dorum::Get_DatabaseLayout(tagQytLayoutInfo& layout) const { LayoutOf(kLayoutDorum, layout); }
void CDatabaseInstruction_Dorum::Get_ValueRanges(tagQytValueRanges& ranges) const { RangesOf(ranges, 31); }

void CDatabaseInstruction_Hobrek::Get_DatabaseLayout(tagQytLayoutInfo& layout) const {
  LayoutOf(kLayoutHobrek, layout);
}
void CDatabaseInstruction_Hobrek::Get_ValueRanges(tagQytValueRanges& ranges) const { RangesOf(ranges, 255); }
void CDatabaseInstruction_Hobrek::Get_RecordCaptions(const tagQytRecord& record, tagQytRecordCaptions& captions) const {
  // The hobrek levels start at byte 2: the wire and fluid captions keep their defaults.
  CaptionsOf(kCaptionsHobrek, record, captions);
}

// Writes the values unconverted, whereas the normal class keeps HF codes in the same code words,
// so a step has to be read by the class that wrote it. m_doAux and code words 3, 4 and 6 are left
// as they were.
void CDatabaseInstruction_Hobrek::Set_StepValues(tagQytStep& step, const tagHobrekStepValues& v) const {
  step.m_doOffset = v.m_doOffset;
  step.m_dwGroupNo = v.m_dwGroupNo;
  step.m_dwCode1 = v.m_dwPulseWidth;
  step.m_dwCode2 = v.m_dwInterval;
  step.m_dwCode5 = v.m_dwCurrent;
  step.m_dwWireSpeed = v.m_dwWireSpeed;
  step.m_dwTracking = v.m_dwTracking;
  step.m_doLimitSpeed = v.m_doLimitSpeed;
}

// Mirror of Set_StepValues: a field added to one must be added to the other with the same code
// word, or Is_StepEqual compares the wrong values.
void CDatabaseInstruction_Hobrek::Get_StepValues(const tagQytStep& step, tagHobrekStepValues& v) const {
  v.m_doOffset = step.m_doOffset;
  v.m_dwGroupNo = step.m_dwGroupNo;
  v.m_dwPulseWidth = step.m_dwCode1;
  v.m_dwInterval = step.m_dwCode2;
  v.m_dwCurrent = step.m_dwCode5;
  v.m_dwWireSpeed = step.m_dwWireSpeed;
  v.m_dwTracking = step.m_dwTracking;
  v.m_doLimitSpeed = step.m_doLimitSpeed;
}

bool CDatabaseInstruction_Hobrek::Is_StepEqual(const tagQytStep& step, const tagHobrekStepValues* values) const {
  // No values to compare with counts as different, not as an error.
  if (!values) return false;
  tagHobrekStepValues s;
  Get_StepValues(step, s);
  const tagHobrekStepValues& v = *values;
  return Near(s.m_doOffset, v.m_doOffset) && Near(s.m_doLimitSpeed, v.m_doLimitSpeed) &&
         s.m_dwGroupNo == v.m_dwGroupNo && s.m_dwPulseWidth == v.m_dwPulseWidth && s.m_dwInterval == v.m_dwInterval &&
         s.m_dwCurrent == v.m_dwCurrent && s.m_dwWireSpeed == v.m_dwWireSpeed && s.m_dwTracking == v.m_dwTracking;
}

void CDatabaseInstruction_Normal::Get_DatabaseLayout_Qzw(tagQytLayoutInfo& layout) const {
  LayoutOf(kLayoutQzw, layout);
}
void CDatabaseInstruction_Normal::Get_DatabaseLayout_Vank(tagQytLayoutInfo& layout) const {
  LayoutOf(kLayoutVank, layout);
}
// Reads the same table row as CDatabaseInstruction_Hobrek, so both give the same answer.
void CDatabaseInstruction_Normal::Get_DatabaseLayout_Hobrek(tagQytLayoutInfo& layout) const {
  LayoutOf(kLayoutHobrek, layout);
}
void CDatabaseInstruction_Normal::Get_DatabaseLayout_Default(tagQytLayoutInfo& layout) const {
  LayoutOf(kLayoutDefault, layout);
}
void CDatabaseInstruction_Normal::Get_ValueRanges(tagQytValueRanges& ranges) const { RangesOf(ranges, 31); }

void CDatabaseInstruction_Normal::Get_RecordCaptions_Default(const tagQytRecord& record,
                                                             tagQytRecordCaptions& captions) const {
  CaptionsOf(kCaptionsDefault, record, captions);
}
void CDatabaseInstruction_Normal::Get_RecordCaptions_Vank(const tagQytRecord& record,
                                                          tagQytRecordCaptions& captions) const {
  CaptionsOf(kCaptionsVank, record, captions);
}
void CDatabaseInstruction_Normal::Get_RecordCaptions_Qzw(const tagQytRecord& record,
                                                         tagQytRecordCaptions& captions) const {
  CaptionsOf(kCaptionsQzw, record, captions);
}

// Stores the pulse and group values as codes and the number of power tubes as a mask; the voltage
// goes into code word 6 unconverted. m_dwGroupNo is not written and keeps its earlier content.
void CDatabaseInstruction_Normal::Set_StepValues(tagQytStep& step, const tagNormalStepValues& v) const {
  step.m_doOffset = v.m_doOffset;
  step.m_doAux = v.m_doAux;
  step.m_dwTracking = v.m_dwTracking;
  step.m_dwWireSpeed = v.m_dwWireSpeed;
  step.m_doLimitSpeed = v.m_doLimitSpeed;
  step.m_dwCode1 = static_cast<DWORD>(HF_PulseWidthUsToCode(v.m_doPulseWidthUs));
  step.m_dwCode2 = static_cast<DWORD>(HF_IntervalToCode(v.m_nInterval));
  step.m_dwCode3 = static_cast<DWORD>(HF_GroupWidthToCode(v.m_nGroupWidth));
  step.m_dwCode4 = static_cast<DWORD>(HF_GroupIntervalToCode(v.m_nGroupInterval));
  step.m_dwCode5 = HF_PowerTubesToMask(v.m_nPowerTubes);
  step.m_dwCode6 = v.m_dwVoltage;
}

// Has to undo Set_StepValues word by word, each code word with the counterpart of the function
// that made it.
void CDatabaseInstruction_Normal::Get_StepValues(const tagQytStep& step, tagNormalStepValues& v) const {
  v.m_doOffset = step.m_doOffset;
  v.m_doAux = step.m_doAux;
  v.m_dwTracking = step.m_dwTracking;
  v.m_dwWireSpeed = step.m_dwWireSpeed;
  v.m_doLimitSpeed = step.m_doLimitSpeed;
  v.m_doPulseWidthUs = HF_PulseWidthCodeToUs(static_cast<INT>(step.m_dwCode1));
  v.m_nInterval = HF_CodeToInterval(static_cast<INT>(step.m_dwCode2));
  v.m_nGroupWidth = HF_CodeToGroupWidth(static_cast<INT>(step.m_dwCode3));
  v.m_nGroupInterval = HF_CodeToGroupInterval(static_cast<INT>(step.m_dwCode4));
  v.m_nPowerTubes = HF_CountPowerTubes(step.m_dwCode5);
  v.m_dwVoltage = step.m_dwCode6;
}

// Decodes the step first and compares values, not codes. The pulse width is a double after
// decoding and so needs the tolerance, while the whole numbers must match exactly.
bool CDatabaseInstruction_Normal::Is_StepEqual(const tagQytStep& step, const tagNormalStepValues& v) const {
  tagNormalStepValues s;
  Get_StepValues(step, s);
  return Near(s.m_doOffset, v.m_doOffset) && Near(s.m_doLimitSpeed, v.m_doLimitSpeed) &&
         Near(s.m_doPulseWidthUs, v.m_doPulseWidthUs) && s.m_dwTracking == v.m_dwTracking &&
         s.m_dwWireSpeed == v.m_dwWireSpeed && s.m_nInterval == v.m_nInterval && s.m_nGroupWidth == v.m_nGroupWidth &&
         s.m_nGroupInterval == v.m_nGroupInterval && s.m_nPowerTubes == v.m_nPowerTubes &&
         s.m_dwVoltage == v.m_dwVoltage;
}

/*
 * Holds a taper wire path as pairs of lower and upper points, draws it, prints its settings and
 * files its cutting passes. The contour chain and the track chain belong to the entity; worldDraw
 * and DrawPolylines put lower points at height 0 and upper points at m_doh, and explode does so
 * for the contour alone. Pass data take a separate route: dwgOutFields writes the settings and raw
 * records, dwgInFields reads them in the same order, and list prints them through TaperPassText.
 * m_nTimes is the index of the last pass there, not a count.
 */
#include "plugin/path/AcDbPath4Axis.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/core/NumberNarrowing.h"

KES_DEFINE_ENTITY_CLASS(CAcDbPath4Axis, "VOSKPATH4Axis", KesTaperAppBanner())

namespace {
constexpr const char* kSource = "AcDbPath4Axis";
constexpr double kPi = 3.14159265358979323846;

// Drops z, because the start and end points are 3D while DrawTaperLine takes a plan point and its
// height separately.
AcGePoint2d Plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// An angle to the table shown as its complement in degrees.
double Complement(double a) { return 90.0 - a * 180.0 / kPi; }

}  // namespace

// The 10 given to the lists is the block size they grow by, not a number of nodes; both start
// empty. The tab of 1.0 lies above the 0.1 that list treats as none, so a new path lists a 1 mm
// tab with a pause before and after it.
CAcDbPath4Axis::CAcDbPath4Axis()
    : m_doH1(0.0), m_doH2(0.0), m_doh(0.0), m_doR1(0.0), m_doR2(0.0),
      m_doXTo(0.0), m_doXFrom(0.0), m_doYTo(0.0), m_doYFrom(0.0),
      m_doUTo(0.0), m_doUFrom(0.0), m_doVTo(0.0), m_doVFrom(0.0),
      m_doAngleXFrom(0.0), m_doAngleYFrom(0.0), m_doAngleMax(0.0), m_doAngleXTo(0.0), m_doAngleYTo(0.0),
      m_listNode(10), m_listTrackNode(10),
      m_nHeaderIndex(0), m_nTimes(0),
      m_bPauseBeforeTaiJie(true), m_bPauseAfterTaiJie(true),
      m_doTaiJie(1.0), m_nOffsetType(0), m_bTrackOk(true) {}

// The clearing hook of the destructor does nothing; the lists free their nodes here.
CAcDbPath4Axis::~CAcDbPath4Axis() { ClearNodes(); }

// RemoveHead must not be called on an empty list, so each loop tests first. The node is unlinked
// before it is deleted, which keeps freed nodes out of the chains.
bool CAcDbPath4Axis::ClearNodes() {
  while (!m_listNode.IsEmpty()) delete m_listNode.RemoveHead();
  while (!m_listTrackNode.IsEmpty()) delete m_listTrackNode.RemoveHead();
  return true;
}

bool CAcDbPath4Axis::Calc_Track() {
  ClearNodes();
  m_bTrackOk = false;
  m_bTrackOk = true;
  return true;
}

// Bit 0 becomes the leftmost character, so the text reads in channel order and not as a binary
// number: code 5 (bits 0 and 2) gives "10100000". Bits from 8 up are ignored, and the ninth
// element holds the terminator.
CString CAcDbPath4Axis::ChannelBitsToString(DWORD code) {
  char bits[9];
  for (int b = 0; b < 8; ++b) bits[b] = (code >> b) & 1u ? '1' : '0';
  bits[8] = '\0';
  return CString(bits);
}

// ---- drawing ----

Adesk::Boolean CAcDbPath4Axis::worldDraw(AcGiWorldDraw* mode) {
  assertReadEnabled();
  // A colour stays in force until the next setColor, so the order of the blocks decides the
  // colours: wires in 108, contour in 3, track and its connecting lines in 6.
  mode->subEntityTraits().setColor(108);
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    DrawTaperLine(mode, n->m_ptLower, 0.0, n->m_ptUpper, m_doh);
  }
  // The start and end wires come from stored points, not from the chains, so they are drawn even
  // when both chains are empty.
  DrawTaperLine(mode, Plan(m_ptStartLower), 0.0, Plan(m_ptStartUpper), m_doh);
  DrawTaperLine(mode, Plan(m_ptEndLower), 0.0, Plan(m_ptEndUpper), m_doh);
  mode->subEntityTraits().setColor(3);
  DrawNodeChains(mode, m_listNode, m_doh);
  mode->subEntityTraits().setColor(6);
  DrawNodeChains(mode, m_listTrackNode, m_doh);
  // GetHead and GetTail need a filled list. On each surface one line joins the start point to the
  // first track node and another joins the end point to the last; with a single track node both
  // lines meet there.
  if (!m_listTrackNode.IsEmpty()) {
    const CAcDbPath4AxisNode* first = m_listTrackNode.GetHead();
    const CAcDbPath4AxisNode* last = m_listTrackNode.GetTail();
    DrawTaperLine(mode, Plan(m_ptStartLower), 0.0, first->m_ptLower, 0.0);
    DrawTaperLine(mode, Plan(m_ptStartUpper), m_doh, first->m_ptUpper, m_doh);
    DrawTaperLine(mode, Plan(m_ptEndLower), 0.0, last->m_ptLower, 0.0);
    DrawTaperLine(mode, Plan(m_ptEndUpper), m_doh, last->m_ptUpper, m_doh);
  }
  return Adesk::kTrue;
}

bool CAcDbPath4Axis::DrawPolylines(AcGiWorldDraw* mode) const {
  AcDbPolyline upper, lower;
  unsigned int i = 0;
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr; ++i) {
    const CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    upper.addVertexAt(i, n->m_ptUpper);
    lower.addVertexAt(i, n->m_ptLower);
  }
  upper.setElevation(m_doh);
  lower.setElevation(0.0);
  upper.setColorIndex(6);
  lower.setColorIndex(6);
  mode->geometry().draw(&upper);
  mode->geometry().draw(&lower);
  // Restarting the index at 0 puts the track vertices ahead of the contour already held: contour
  // A, B and track P, Q give P, Q, A, B.
  i = 0;
  for (POSITION pos = m_listTrackNode.GetHeadPosition(); pos != nullptr; ++i) {
    const CAcDbPath4AxisNode* n = m_listTrackNode.GetNext(pos);
    upper.addVertexAt(i, n->m_ptUpper);
    lower.addVertexAt(i, n->m_ptLower);
  }
  upper.setElevation(m_doh);
  lower.setElevation(0.0);
  upper.setColorIndex(3);
  lower.setColorIndex(3);
  mode->geometry().draw(&upper);
  mode->geometry().draw(&lower);
  return true;
}

// Each vertex goes in at index 0, so nodes A, B, C come out as C, B, A on both surfaces alike. The
// two polylines are not added to a database here; they pass to the caller through entitySet, lower
// one first.
Acad::ErrorStatus CAcDbPath4Axis::explode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  auto* upper = new AcDbPolyline;
  auto* lower = new AcDbPolyline;
  for (POSITION pos = m_listNode.GetHeadPosition(); pos != nullptr;) {
    const CAcDbPath4AxisNode* n = m_listNode.GetNext(pos);
    upper->addVertexAt(0, n->m_ptUpper);
    lower->addVertexAt(0, n->m_ptLower);
  }
  upper->setElevation(m_doh);
  lower->setElevation(0.0);
  entitySet.append(lower);
  entitySet.append(upper);
  return Acad::eOk;
}

// ---- the host queries it answers without doing anything ----

Acad::ErrorStatus CAcDbPath4Axis::getGeomExtents(AcDbExtents&) const { return Acad::eOk; }
Acad::ErrorStatus CAcDbPath4Axis::getOsnapPoints(AcDb::OsnapMode, int, const AcGePoint3d&, const AcGePoint3d&,
                                                 const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&,
                                                 const AcGeMatrix3d&) const {
  return Acad::eOk;
}
Acad::ErrorStatus CAcDbPath4Axis::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus CAcDbPath4Axis::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
Acad::ErrorStatus CAcDbPath4Axis::transformBy(const AcGeMatrix3d&) { return Acad::eOk; }
// No copy is made; a null entity with success keeps the host safe.
Acad::ErrorStatus CAcDbPath4Axis::getTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const {
  ent = nullptr;
  return Acad::eOk;
}
Acad::ErrorStatus CAcDbPath4Axis::getEndPoint(AcGePoint3d&) const { return Acad::eOk; }

// ---- listing ----

void CAcDbPath4Axis::list() const {
  assertReadEnabled();
  AcDbCurve::list();
  acutPrintf(_T("-----------------------锥度------------------------------------\n"));
  acutPrintf(_T("上导轮到下导轮距离(H1):%.3f\n"), m_doH1);
  acutPrintf(_T("下导轮到工作台的距离(H2):%.3f\n"), m_doH2);
  acutPrintf(_T("工件的高度(h):%.3f\n"), m_doh);
  acutPrintf(_T("上导轮的半径(R1):%.3f\n"), m_doR1);
  acutPrintf(_T("下导轮的半径(R2):%.3f\n"), m_doR2);
  acutPrintf(_T("X轴运动范围(mm):%.3f->%.3f\n"), m_doXFrom, m_doXTo);
  acutPrintf(_T("Y轴运动范围(mm):%.3f->%.3f\n"), m_doYFrom, m_doYTo);
  acutPrintf(_T("U轴运动范围(mm):%.3f->%.3f\n"), m_doUFrom, m_doUTo);
  acutPrintf(_T("V轴运动范围(mm):%.3f->%.3f\n"), m_doVFrom, m_doVTo);
  // Angles are held in radians from the table, so pi/2 is listed as 0 degrees and pi/3 as 30. The
  // zeros set by the constructor are listed as 90.000.
  acutPrintf(_T("X轴锥度范围(度):%.3f->%.3f\n"), Complement(m_doAngleXFrom), Complement(m_doAngleXTo));
  acutPrintf(_T("Y轴锥度范围(度):%.3f->%.3f\n"), Complement(m_doAngleYFrom), Complement(m_doAngleYTo));
  acutPrintf(_T("空间最大锥度(度):%.3f\n"), Complement(m_doAngleMax));
  acutPrintf(_T("--------------------------------------------------------------\n"));
  acutPrintf(_T("生成轨迹:%s\n"), m_bTrackOk ? _T("正常") : _T("错误,请重新设置轨迹参数"));
  acutPrintf(_T("起  点:x=%f,y=%f\n"), m_ptStartUpper.x, m_ptStartUpper.y);
  // A type outside 0 to 2 prints no compensation line.
  switch (m_nOffsetType) {
    case 0: acutPrintf(_T("补偿类型:没有补偿\n")); break;
    case 1: acutPrintf(_T("补偿类型:左补偿\n")); break;
    case 2: acutPrintf(_T("补偿类型:右补偿\n")); break;
    default: break;
  }
  // The sign of the tab length is ignored and anything shorter than 0.1 counts as no tab: -1.5
  // lists as 1.500000mm, 0.05 as none. The pause lines have a meaning only with a tab, so they are
  // skipped without one.
  if (std::fabs(m_doTaiJie) < 0.1) {
    acutPrintf(_T("支撑凸台:无\n"));
  } else {
    acutPrintf(_T("支撑凸台:%fmm\n"), std::fabs(m_doTaiJie));
    if (m_bPauseBeforeTaiJie) acutPrintf(_T("开始加工凸台前:暂停\n"));
    if (m_bPauseAfterTaiJie) acutPrintf(_T("凸台加工完成后:暂停\n"));
  }
  // The pass records exist for passes 0 to 6 only.
  const int last = m_nTimes < kMaxCuts ? m_nTimes : kMaxCuts - 1;
  // The bound is inclusive: m_nTimes 2 prints three passes, 9 is cut to index 6 and prints seven,
  // and a negative value prints none. The text goes in as an argument, so a percent sign inside it
  // could not act as a format.
  for (int i = 0; i <= last; ++i) acutPrintf(_T("%s"), TaperPassText(i, m_oTrackParam[i], true).c_str());
}

// ---- filing ----

// Only the pass settings are filed. A last pass index that names no record is bad data.
Acad::ErrorStatus CAcDbPath4Axis::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  INT times = 0;
  // The limit is kMaxCuts - 1 because the value is an index into m_oTrackParam, which list later
  // uses.
  if ((es = ReadCount(filer, times, kMaxCuts - 1)) != Acad::eOk) return es;
  bool before = false, after = false;
  double tab = 0.0;
  INT offsetType = 0;
  // Settings and records go into locals first, and the members change only after the status test
  // below. A record that breaks off halfway therefore leaves the former pass settings in place.
  BYTE records[kMaxCuts * sizeof(CTrackParam)];
  FileGetFlag(filer, before);
  FileGetFlag(filer, after);
  FileGet(filer, tab);
  FileGet(filer, offsetType);
  filer->readBytes(records, sizeof records);
  // A filer keeps its error status once a read has failed, so this one test covers the five reads
  // above.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  m_nTimes = times;
  m_bPauseBeforeTaiJie = before;
  m_bPauseAfterTaiJie = after;
  m_doTaiJie = tab;
  m_nOffsetType = offsetType;
  for (int k = 0; k < kMaxCuts; ++k)
    std::memcpy(m_oTrackParam[k].Bytes(), records + k * sizeof(CTrackParam), sizeof(CTrackParam));
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4Axis::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  // The order and types of these writes are the file format; dwgInFields must read the same
  // sequence.
  FilePut(filer, m_nTimes);
  FilePutFlag(filer, m_bPauseBeforeTaiJie);
  FilePutFlag(filer, m_bPauseAfterTaiJie);
  FilePut(filer, m_doTaiJie);
  FilePut(filer, m_nOffsetType);
  // All seven records are written whatever m_nTimes says, which gives the block a fixed size. They
  // are raw memory images, so a change to the size or member layout of CTrackParam would make
  // existing drawings unreadable.
  BYTE records[kMaxCuts * sizeof(CTrackParam)];
  for (int k = 0; k < kMaxCuts; ++k)
    std::memcpy(records + k * sizeof(CTrackParam), m_oTrackParam[k].Bytes(), sizeof(CTrackParam));
  filer->writeBytes(records, sizeof records);
  return filer->filerStatus();
}

// After the subclass marker: a version (70) no newer than 1, two reals (41) and a long (90), all
// read and left unused.
Acad::ErrorStatus CAcDbPath4Axis::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  if (!filer->atSubclassData(_T("CAcDbPath4Axis"))) return kDxfRefused;
  const int expected[4] = {70, 41, 41, 90};
  for (int i = 0; i < 4; ++i) {
    // A fresh, zeroed buffer for each item keeps a value from the previous round from being taken
    // for the current one.
    resbuf rb{};
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != expected[i]) return kDxfRefused;
    // Only the first item is the version, and a newer one gets its own status so that it can be
    // told from a malformed record. The later items are checked for their group code alone.
    if (i == 0 && rb.resval.rint > 1) return kDxfNewerVersion;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus CAcDbPath4Axis::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  // Each write runs only if the one before succeeded, so a single test below reports the first
  // failure. The marker text must equal the one dxfInFields asks for.
  if (es == Acad::eOk) es = filer->writeItem(AcDb::kDxfSubclass, _T("CAcDbPath4Axis"));
  if (es == Acad::eOk) es = filer->writeItem(AcDb::kDxfInt16, static_cast<Adesk::Int16>(1));
  if (es != Acad::eOk) {
    ReportFilingError(kSource, __LINE__, es);
    return es;
  }
  return filer->filerStatus();
}

namespace {
// A record's word as the whole number listed: held to the range of an int, never wrapped round.
int Listed(uint64_t word) { return NarrowToInteger<int>(word); }
}  // namespace

// The index i counts from 0 and is printed as i + 1. With withChannels false the channel line
// drops out completely, because its "%s" then receives an empty text.
std::string TaperPassText(int i, const CTrackParam& r, bool withChannels) {
  const double offset = r.m_doOffset;
  const DWORD width = r.m_dwPulseWidth, interval = r.m_dwPulseInterval, groupWidth = r.m_dwPulse_GroupWidth;
  const DWORD groupInterval = r.m_dwPulse_GroupInterval, speed = r.m_dwSilkSpeed, forward = r.m_dwSilkForward;
  const DWORD back = r.m_dwSilkBack, vf = r.m_dwVFSpeed, voltage = r.m_dwHFVoltage, sw = r.m_dwSwitchCode;
  const double limit = r.m_doLimitSpeed;
  char channels[64] = "";
  // The CString is a temporary that lives until snprintf has returned, so its pointer is valid
  // here. Passing an LPCTSTR to a narrow "%s" requires a build in which TCHAR is char.
  if (withChannels)
    std::snprintf(channels, sizeof channels, "    高频通道 = %s\n",
                  static_cast<LPCTSTR>(CAcDbPath4Axis::ChannelBitsToString(r.m_dwHFChannelCode)));
  char buf[1024];
  // Pulse interval and group width are stored one below the listed figure: a stored 4 shows as 5.
  // The 1 is added in 64 bits, so a stored 4294967295 becomes 4294967296 and is then held at
  // 2147483647 instead of wrapping to 0. Group interval is listed as stored.
  std::snprintf(buf, sizeof buf,
                "第%d次加工:\n"
                "    偏 移 量 = %fmm\n"
                "    脉    宽 = %d微秒\n"
                "    脉 间 距 = %d\n"
                "    组脉冲数 = %d\n"
                "    组 间 距 = %d\n"
                "    丝    速 = %d\n"
                "    前进时间 = %d秒\n"
                "    后退时间 = %d秒\n"
                "    加工限速 = %dHz\n"
                "    跟踪调节 = %d\n"
                "%s"
                "    高频电压 = %d\n"
                "    放 电 码 = %d\n\n"
                "\n",
                i + 1, offset, Listed(width), Listed(uint64_t{interval} + 1), Listed(uint64_t{groupWidth} + 1),
                Listed(groupInterval), Listed(speed), Listed(forward), Listed(back), NarrowToInteger<int>(limit),
                Listed(vf), channels, Listed(voltage), Listed(sw));
  return buf;
}

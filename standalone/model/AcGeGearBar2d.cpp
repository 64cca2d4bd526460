/*
 * Builds the outline of a gear rack from its parameters, and files and copies it. Build makes one
 * tooth as a chain of lines and optional rounding arcs centred on x = 0, then shifts that template
 * along x, adding a copy per tooth, and closes the body below. Build and loading clear the outline
 * first, so new pieces never join old ones. The setters change parameters only, so Build has to
 * run again before the outline follows them.
 */
#include <cmath>
#include <type_traits>
#include <vector>

#include "standalone/model/AcGeFiling.h"
#include "standalone/model/AcGeGear2d.h"
#include "standalone/model/AcGeIntersect.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"

IMPLEMENT_SERIAL(CAcGeGearBar2d, CAcGeToothOutline2d, VERSIONABLE_SCHEMA | 1)

CAcGeGearBar2d::CAcGeGearBar2d()
    : m_doModule(2.0), m_nTeeth(22), m_doPressureAngle(20.0), m_doAddendumCoef(1.0), m_doClearanceCoef(0.25),
      m_doRootLeadArc(0.0), m_doTipLeadArc(0.0) {}

// Runs the default constructor first, so each member has a value before operator= copies over it.
CAcGeGearBar2d::CAcGeGearBar2d(const CAcGeGearBar2d& o) : CAcGeGearBar2d() { *this = o; }

CAcGeGearBar2d& CAcGeGearBar2d::operator=(const CAcGeGearBar2d& o) {
  if (this == &o) return *this;
  m_doModule = o.m_doModule;
  m_nTeeth = o.m_nTeeth;
  m_doPressureAngle = o.m_doPressureAngle;
  m_doAddendumCoef = o.m_doAddendumCoef;
  m_doClearanceCoef = o.m_doClearanceCoef;
  m_doRootLeadArc = o.m_doRootLeadArc;
  m_doTipLeadArc = o.m_doTipLeadArc;
  CopyOutlineFrom(o);
  return *this;
}

CAcGeCurve2d* CAcGeGearBar2d::Clone() const { return new CAcGeGearBar2d(*this); }

// The tooth count takes 4 bytes at offset 8, so the doubles after it start at 12, 20 and 28 and
// the fields end at byte 36; the rest is stored as zeros. The two lead-arc radii are not in the
// block, so loading leaves them as they were. Moving an offset breaks existing files.
void CAcGeGearBar2d::Serialize(CArchive& ar) {
  CAcGeCurve2d::Serialize(ar);
  BYTE block[kAcGeGearBarBlockSize] = {};
  const bool storing = ar.IsStoring();
  if (!storing) {
    acge::ReadBlock(ar, block, sizeof block);
    ClearOutline();
  }
  // One list of the block's fields serves both directions.
  auto field = [&](int offset, auto& value) {
    if (storing) acge::PutField(block, offset, value);
    else value = acge::GetField<std::remove_reference_t<decltype(value)>>(block, offset);
  };
  field(0, m_doModule);
  field(8, m_nTeeth);
  field(12, m_doPressureAngle);
  field(20, m_doAddendumCoef);
  field(28, m_doClearanceCoef);
  if (storing) ar.Write(block, sizeof block);
  SerializeOutline(ar);
}

namespace {
// The format must hold exactly one floating-point conversion, because limit is passed as a double.
void ShowLimit(const CString& fmt, double limit) {
  CString text;
  text.Format(fmt, limit);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void ShowInternalError(int code) {
  CString number, text;
  number.Format("%d", code);
  text.Format("Err:%s", static_cast<const char*>(number));
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
}  // namespace

// Each refusal returns after ClearOutline, so a rack that could not be built has an empty outline.
int CAcGeGearBar2d::Build() {
  ClearOutline();
  if (m_nTeeth == 0) {
    AfxMessageBox(g_pNcLangStrings->m_strGearTeethRange, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  const double m = m_doModule, ha = m_doAddendumCoef, c = m_doClearanceCoef;
  const double alpha = m_doPressureAngle * kAcGePi / 180.0;
  const double ca = std::cos(alpha), sa = std::sin(alpha), ta = std::tan(alpha);
  // The root line is y = 0 and the tip line y = H; at y = h, tooth and space are both p / 2 wide.
  // wT and wR are half the tooth width at tip and root, g is the space at the root. The default
  // values give p = 6.283, h = 2.5, H = 4.5, wT = 0.843, wR = 2.481 and g = 1.322.
  const double p = kAcGePi * m;
  const double h = (ha + c) * m;
  const double H = h + ha * m;
  const double wT = p / 4.0 - ha * m * ta;
  const double wR = p / 4.0 + h * ta;
  const double g = p - 2.0 * wR;
  const double k = std::atan((90.0 - m_doPressureAngle) / 2.0);
  const double rr = m_doRootLeadArc, rt = m_doTipLeadArc;

  // For a tooth that narrows to a point Lt is no longer positive, and then even rt = 0 is refused.
  const double Lt = wT * k - 0.03;
  if (rt >= Lt) {
    ShowLimit(g_pNcLangStrings->m_strAddendumGuideTooBig, Lt);
    return 0;
  }
  const double Lr = (g / 2.0) * k - 0.03;
  if (rr >= Lr) {
    ShowLimit(g_pNcLangStrings->m_strDedendumGuideTooBig, Lr);
    return 0;
  }

  // Root lead arc: centre on the root line raised by rr and on the right flank moved into the space.
  const bool rootArc = rr >= 0.2;
  // A radius below 0.2, say 0.15, gives a sharp corner: no arc enters the order and the lines meet
  // at (wR, 0).
  double xr = 0.0, yr = 0.0;
  if (rootArc && !Intersect_SegmentSegment(p / 2.0, rr, wR, rr, wR + rr * ca, rr * sa, wT + rr * ca, H + rr * sa, xr,
                                           yr)) {
    ShowInternalError(782);
    return 0;
  }
  // Tip lead arc: centre on the tip line lowered by rt and on the right flank moved into the tooth.
  const bool tipArc = rt >= 0.05;
  double xt = 0.0, yt = 0.0;
  if (tipArc && !Intersect_SegmentSegment(-wT, H - rt, wT, H - rt, wR - rt * ca, -rt * sa, wT - rt * ca,
                                          H - rt * sa, xt, yt)) {
    ShowInternalError(811);
    return 0;
  }
  // The touching points lie straight below or above the arc centre and along the flank's normal
  // (ca, sa). They have a meaning only when the matching arc is made.
  const CAcGePoint2d Tr(xr, yr - rr), Tf(xr - rr * ca, yr - rr * sa);
  const CAcGePoint2d Uf(xt + rt * ca, yt + rt * sa), Ut(xt, yt + rt);

  // The template, a chain from right to left with the tooth centred on x = 0.
  CAcGeLine2d rightRoot(CAcGePoint2d(p / 2.0, 0.0), rootArc ? Tr : CAcGePoint2d(wR, 0.0));
  // At 20 degrees this arc falls from -90 to -160 degrees while the tip arc rises from 20 to 90,
  // hence the different last argument.
  CAcGeArc2d rightRootArc(CAcGePoint2d(xr, yr), rr, -kAcGePi / 2.0, alpha - kAcGePi, 1);
  CAcGeLine2d rightFlank(rootArc ? Tf : CAcGePoint2d(wR, 0.0), tipArc ? Uf : CAcGePoint2d(wT, H));
  CAcGeArc2d rightTipArc(CAcGePoint2d(xt, yt), rt, alpha, kAcGePi / 2.0, 0);
  CAcGeLine2d tipLine(tipArc ? Ut : CAcGePoint2d(wT, H), tipArc ? CAcGePoint2d(-xt, yt + rt) : CAcGePoint2d(-wT, H));
  CAcGeArc2d leftTipArc(CAcGePoint2d(-xt, yt), rt, kAcGePi / 2.0, kAcGePi - alpha, 0);
  CAcGeLine2d leftFlank(tipArc ? CAcGePoint2d(-Uf.x, Uf.y) : CAcGePoint2d(-wT, H),
                        rootArc ? CAcGePoint2d(-Tf.x, Tf.y) : CAcGePoint2d(-wR, 0.0));
  CAcGeArc2d leftRootArc(CAcGePoint2d(-xr, yr), rr, -alpha, -kAcGePi / 2.0, 1);
  CAcGeLine2d leftRoot(rootArc ? CAcGePoint2d(-xr, yr - rr) : CAcGePoint2d(-wR, 0.0), CAcGePoint2d(-p / 2.0, 0.0));

  // Outline order per tooth: left to right, each piece keeping its template direction.
  std::vector<CAcGeCurve2d*> order;
  order.push_back(&leftRoot);
  if (rootArc) order.push_back(&leftRootArc);
  order.push_back(&leftFlank);
  if (tipArc) order.push_back(&leftTipArc);
  order.push_back(&tipLine);
  if (tipArc) order.push_back(&rightTipArc);
  order.push_back(&rightFlank);
  if (rootArc) order.push_back(&rightRootArc);
  order.push_back(&rightRoot);

  for (CAcGeCurve2d* piece : order) piece->TranslateBy(CAcGeVector2d(p / 2.0, 0.0));
  const UINT nTeeth = static_cast<UINT>(m_nTeeth);
  for (UINT i = 0; i < nTeeth; i++) {
    // The pieces are locals that move on after each pass, so the outline needs copies of them, not
    // pointers.
    for (CAcGeCurve2d* piece : order) AddOutlineCopy(*piece);
    for (CAcGeCurve2d* piece : order) piece->TranslateBy(CAcGeVector2d(p, 0.0));
  }

  // The body below the root line closes the outline.
  const CAcGePoint2d E = leftRoot.EndPoint();
  AddOutlineCopy(CAcGeLine2d(E, CAcGePoint2d(E.x, -p)));
  AddOutlineCopy(CAcGeLine2d(CAcGePoint2d(E.x, -p), CAcGePoint2d(0.0, -p)));
  AddOutlineCopy(CAcGeLine2d(CAcGePoint2d(0.0, -p), CAcGePoint2d(0.0, 0.0)));
  return 1;
}

/*
 * Provides an element without geometry that still answers the whole element interface. Queries
 * return zero, false or null, or leave their outputs alone, and changes have no effect. Code that
 * walks mixed elements can therefore call it like the others, but must look at the return values
 * before using a result.
 */
#include "plugin/geometry/GeAssis2d.h"

CGeAssis2d::CGeAssis2d() : m_vecA(1.0, 0.0), m_vecB(1.0, 0.0), m_bFlag(0) { m_nType = GE_KIND_ASSIS; }
CGeAssis2d::~CGeAssis2d() {}

// A clone carries nothing: it is a default auxiliary element.
CGeEnt2d* CGeAssis2d::Clone() { return new CGeAssis2d(); }
CGeEnt2d* CGeAssis2d::CloneReverse() { return new CGeAssis2d(); }
void CGeAssis2d::AddToPline(AcDbPolyline*) {}
void CGeAssis2d::UpdateData() {}
void CGeAssis2d::GetDescription(CString&) {}
int CGeAssis2d::Reserved_Query(int32_t, int32_t) { return 0; }
void CGeAssis2d::DumpToDebugger() {}
// Reports itself as not degenerate although its length is 0, so a degeneracy test does not single
// it out.
bool CGeAssis2d::IsDegenerate() { return false; }
bool CGeAssis2d::UpdateTangents() { return true; }
// There is nothing to offset, so callers must expect null, as they must for an arc whose radius
// gets too small.
CGeEnt2d* CGeAssis2d::GetOffsetCopy(double, double) { return nullptr; }
AcDbPolyline* CGeAssis2d::ToPline() { return nullptr; }
// The origin is a placeholder here, not a position, and the start, middle and end all coincide.
void CGeAssis2d::GetStartPoint(double& x, double& y) { x = y = 0.0; }
void CGeAssis2d::GetMidPoint(double& x, double& y) { x = y = 0.0; }
void CGeAssis2d::GetEndPoint(double& x, double& y) { x = y = 0.0; }
bool CGeAssis2d::IsPtOnEnt(double, double) { return false; }
bool CGeAssis2d::IsPtNearEnd(double, double) { return false; }
bool CGeAssis2d::IsPtNearStart(double, double) { return false; }
double CGeAssis2d::GetLength() { return 0.0; }
bool CGeAssis2d::SetStartPt(double, double) { return false; }
bool CGeAssis2d::TrimStartByLength(double) { return false; }
bool CGeAssis2d::SetEndPt(double, double) { return false; }
bool CGeAssis2d::TrimEndByLength(double) { return false; }
bool CGeAssis2d::TrimEndByLength2(double) { return false; }
void CGeAssis2d::Move(double, double) {}
bool CGeAssis2d::GetEndVertex(double&, double&, double&) { return false; }
bool CGeAssis2d::GetStartVertex(double&, double&, double&) { return false; }
int CGeAssis2d::IntersectWithLine(CGeEnt2d*, double*, double*) { return 0; }
int CGeAssis2d::IntersectWithArc(CGeEnt2d*, double*, double*) { return 0; }
void CGeAssis2d::Reverse() {}
void CGeAssis2d::GetStartTangent(double& x, double& y) { x = y = 0.0; }
void CGeAssis2d::GetEndTangent(double& x, double& y) { x = y = 0.0; }
bool CGeAssis2d::ResetStartPt(double, double) { return false; }
bool CGeAssis2d::ResetEndPt(double, double) { return false; }
// The parameter queries write nothing, unlike GetStartPoint, so callers must set their variables
// first.
void CGeAssis2d::GetPtAtParam(double&, double&, double) {}
void CGeAssis2d::GetTangentAtParam(double&, double&, double) {}
void CGeAssis2d::GetPtBulgeAtParam(double&, double&, double&, double) {}
void CGeAssis2d::GetPtTangentBulgeAtParam(double&, double&, double&, double&, double&, double) {}
void CGeAssis2d::GetClosestPoint(double, double, double& x, double& y) { x = y = 0.0; }
void CGeAssis2d::SaveGeometry() {}
double CGeAssis2d::GetSweepAngle() { return 0.0; }
bool CGeAssis2d::IsPtOnEntClosest(double, double, double&, double&, double) { return false; }
bool CGeAssis2d::IsPtOnEntDef(double, double) { return false; }
// The outputs stay untouched on false, whereas the arc clears them first.
bool CGeAssis2d::IsPtOnEntEx(double, double, double&, double&, uint8_t&, double&, double&, double) { return false; }
// Leaves the box and its valid mark as they were.
void CGeAssis2d::CalcExtents() {}

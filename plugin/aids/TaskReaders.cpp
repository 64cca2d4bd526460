/*
 * Turns byte-step files, tsk task files and comma-separated XYUV text into point markers, lines or
 * deviation messages for the debugger. Each tsk reader calls ReadHeader first, which leaves the
 * file at the first record, and then takes 32-bit micrometre values out of fixed-size records by
 * byte offset. The surface models work from the machine fields last stored by the constructor or
 * SetMachine; ShowLines, Check and TestConvert overwrite these, and the new values stay
 * afterwards. LoadTask shares none of that state: AddTaperMarkers has its own dimensions and its
 * own formula.
 */
#include "plugin/aids/TaskReaders.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "plugin/geometry/GeLine2d.h"
#include "plugin/path/DrawingLayers.h"
#include "plugin/taskio/TaskFileRecords.h"

namespace {
constexpr int kParamRecordSize = 512;
constexpr int kPlaneRecordSize = 20;
constexpr int kTaperRecordSize = 52;
constexpr char kTskFilter[] = "tsk(*.tsk)|*.tsk|All Files(*.*)|*.*||";

// Copies the bytes because a record buffer promises no int32_t alignment. The value is taken in
// the host's byte order, and the caller must make sure that at + 4 stays inside the buffer.
int32_t Int32At(const BYTE* p, int at) {
  int32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}

// Reads a task header over an initialised one and moves past the parameter records.
bool ReadHeader(CFile& file, tagTskFileHeader& header) {
  header.Init();
  if (file.Read(&header, sizeof header) != sizeof header) return false;
  const INT params = header.m_nParamCount;
  if (params < 0) return false;
  // Widened before multiplying, since a large count times 512 would overflow 32 bits; 3 records
  // give 1536 bytes.
  const ULONGLONG skip = ULONGLONG(params) * kParamRecordSize;
  // A seek past the end need not fail, so the length is compared here. Ending exactly at the end
  // passes: such a file just has no records.
  if (file.GetPosition() + skip > file.GetLength()) return false;
  file.Seek(static_cast<LONG>(skip), CFile::current);
  return true;
}

void ReportOpenFailure(CFileException& error) {
  char message[256] = "";
  error.GetErrorMessage(message, sizeof message);
  acutPrintf("Couldn't open source file:%s", message);
}

// Two candidate x and two candidate y values in mm for one surface. Check tests each on its own,
// not as corner points.
struct CheckReference {
  double x1, x2, y1, y2;
};
}  // namespace

void AppendPointMarker(const AcGePoint3d& at) { AppendToModelSpace(new AcDbPoint(at)); }

// ---- WBN steps and XYUV models ----

CCmdLoadWBN::CCmdLoadWBN()
    : m_doGuideDist(200.0), m_doLowerH(56.0), m_doThick(10.0), m_doWheelR(19.5), m_doWheelAdd(0.0),
      m_doPi(3.141592654) {}

void CCmdLoadWBN::AddPointMarker(double x, double y) { AppendPointMarker(AcGePoint3d(x, y, 0.0)); }

BOOL CCmdLoadWBN::LoadWBN() {
  char path[512] = "";
  // The 1 lets the typed path contain spaces; only Enter ends the input.
  if (acedGetString(1, "Please input a full path of ISO WBN file:", path, sizeof path) != RTNORM) return FALSE;
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    ReportOpenFailure(error);
    return FALSE;
  }
  const int markers = LoadSteps(file);
  file.Close();
  acutPrintf("\n总共%d个节点!\n", markers);
  return TRUE;
}

int CCmdLoadWBN::LoadSteps(CFile& file) {
  // Positions in whole micrometres, so long files do not drift.
  long long x = 0, y = 0;
  AddPointMarker(0.0, 0.0);
  int markers = 1;
  BYTE buf[4096];
  UINT n;
  while ((n = file.Read(buf, sizeof buf)) > 0) {
    for (UINT k = 0; k < n; ++k) {
      // The top two bits step X and the next two step Y: 1 is +1, 3 is -1, and 0 or 2 leaves the
      // axis still. Byte 0x70 has sx = 1 and sy = 3, so X gains 1 µm and Y loses 1 µm. The low
      // four bits are ignored, and a byte without movement still adds a marker.
      const int sx = (buf[k] >> 6) & 3, sy = (buf[k] >> 4) & 3;
      x += sx == 3 ? -1 : sx == 1 ? 1 : 0;
      y += sy == 3 ? -1 : sy == 1 ? 1 : 0;
      AddPointMarker(x * 0.001, y * 0.001);
      ++markers;
    }
  }
  return markers;
}

void CCmdLoadWBN::SetMachine(double p0, double p1, double p2, double p3, double p4) {
  m_doGuideDist = p0, m_doLowerH = p1, m_doThick = p2, m_doWheelR = p3, m_doWheelAdd = p4;
}

// With U = 0 the X correction vanishes. For example, the constructor's settings and V = 20000 give
// tV = 0.1, so the lower point lies 5.6 mm and the upper 6.6 mm from Y. m_doGuideDist must not be
// zero, as both tilts divide by it.
void CCmdLoadWBN::XyuvToSurfaces0(double X, double Y, double U, double V, AcGePoint2d& lower,
                                  AcGePoint2d& upper) const {
  const double x = X / 1000, y = Y / 1000, u = U / 1000, v = V / 1000;
  const double aU = std::atan(u / m_doGuideDist), aV = std::atan(v / m_doGuideDist);
  const double tU = std::tan(aU), tV = std::tan(aV);
  const double b = std::atan(tU / std::sqrt(1 + tV * tV));
  const double c = (1 / std::cos(b) - 1) * (m_doWheelR + m_doWheelAdd) + std::tan(b) * std::cos(aV) * m_doLowerH;
  const double sV = std::sin(aV);
  lower.set(x + c + tU * sV * sV * m_doLowerH, y + tV * m_doLowerH);
  upper.set(lower.x + tU * m_doThick, lower.y + tV * m_doThick);
  (void)(aU * 180 / m_doPi);  // the tilt angles in degrees are worked out and not used
}

// Algebraically the same as model 0 with m_doWheelAdd at 0, because 1/cos(b) there equals o here
// and the two m_doLowerH terms in X add up to tU * m_doLowerH. ShowLines sets that field to 0, so
// both models give it the same points up to rounding.
void CCmdLoadWBN::XyuvToSurfaces1(double X, double Y, double U, double V, AcGePoint2d& lower,
                                  AcGePoint2d& upper) const {
  const double x = X / 1000, y = Y / 1000, u = U / 1000, v = V / 1000;
  const double aU = std::atan(u / m_doGuideDist), aV = std::atan(v / m_doGuideDist);
  const double tU = std::tan(aU), tV = std::tan(aV), cV = std::cos(aV);
  const double o = std::sqrt(1 + tU * tU * cV * cV);
  lower.set(x + tU * m_doLowerH + (o - 1) * m_doWheelR, y + tV * m_doLowerH);
  upper.set(lower.x + tU * m_doThick, lower.y + tV * m_doThick);
}

void CCmdLoadWBN::Convert(int model, double X, double Y, double U, double V, AcGePoint2d& lower,
                          AcGePoint2d& upper) const {
  if (model == 0) XyuvToSurfaces0(X, Y, U, V, lower, upper);
  else if (model == 1) XyuvToSurfaces1(X, Y, U, V, lower, upper);
}

void CCmdLoadWBN::BuildLine(const AcGePoint2d& a, const AcGePoint2d& b, int value) {
  CGeLine2d line;
  line.SetPoints(a.x, a.y, b.x, b.y);
  line.Reserved_Query(value, 0);
}

void CCmdLoadWBN::ShowWireLines(double p0, double p1, double p2, double p3, int model) {
  ShowLines(p0, p1, p2, p3, model, false);
}

void CCmdLoadWBN::ShowSurfaceLines(double p0, double p1, double p2, double p3, int model) {
  ShowLines(p0, p1, p2, p3, model, true);
}

// Wire mode joins the lower and upper point of each record; surface mode joins each point to the
// one before it on the same surface. So n records give n lines or 2(n - 1). The header's kind and
// line count are not consulted: reading goes on until a full record can no longer be read.
void CCmdLoadWBN::ShowLines(double p0, double p1, double p2, double p3, int model, bool surfaces) {
  SetMachine(p0, p1, p2, p3, 0.0);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kTskFilter);
  if (dlg.DoModal() != IDOK) return;
  CFile file;
  if (!file.Open(dlg.GetPathName(), CFile::modeRead | CFile::shareDenyWrite)) return;
  tagTskFileHeader header;
  if (!ReadHeader(file, header)) return;
  BYTE rec[kTaperRecordSize];
  AcGePoint2d lower, upper, prevLower, prevUpper;
  for (int k = 0; file.Read(rec, sizeof rec) == sizeof rec; ++k) {
    Convert(model, Int32At(rec, 32), Int32At(rec, 36), Int32At(rec, 40), Int32At(rec, 44), lower, upper);
    if (!surfaces) {
      BuildLine(lower, upper, 10);
    } else if (k > 0) {
      BuildLine(prevLower, lower, 10);
      BuildLine(prevUpper, upper, 10);
    }
    prevLower = lower, prevUpper = upper;
  }
}

bool ParseXYUVLine(const CString& line, double& x, double& y, double& u, double& v) {
  const int c1 = line.Find(',');
  const int c2 = c1 < 0 ? -1 : line.Find(',', c1 + 1);
  // The guard matters: for "1,2" c2 is -1, and an unguarded search from c2 + 1 = 0 would find the
  // first comma again and accept the line.
  const int c3 = c2 < 0 ? -1 : line.Find(',', c2 + 1);
  if (c3 < 0) return false;
  x = std::atof(line.Left(c1));
  y = std::atof(line.Mid(c1 + 1, c2 - c1 - 1));
  u = std::atof(line.Mid(c2 + 1, c3 - c2 - 1));
  // atof stops at the first character that is no part of a number, so a fifth field is ignored,
  // and an empty or non-numeric field counts as 0.
  v = std::atof(line.Mid(c3 + 1));
  return true;
}

void CCmdLoadWBN::CheckTextFile() { Check(false); }
void CCmdLoadWBN::CheckTskFile() { Check(true); }

void CCmdLoadWBN::Check(bool taskFile) {
  SetMachine(266.7, 95.0, 29.0, 15.0, 0.0);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kTskFilter);
  if (dlg.DoModal() != IDOK) return;
  static constexpr CheckReference kText[2] = {{8.08, -8.08, 26.08, 9.92},
                                              {13.438984, -13.438984, 31.438984, 4.561016}};
  static constexpr CheckReference kTask[2] = {{15.085, -15.085, 40.085, 9.915},
                                              {3.437953, -3.437953, 28.437953, 21.562047}};
  // Index 0 of the chosen table belongs to the lower surface and index 1 to the upper, matching
  // pt, prev and said below.
  const CheckReference* refs = taskFile ? kTask : kText;
  CStdioFile text;
  CFile binary;
  if (taskFile) {
    if (!binary.Open(dlg.GetPathName(), CFile::modeRead | CFile::shareDenyWrite)) return;
    tagTskFileHeader header;
    if (!ReadHeader(binary, header)) return;
    OutputDebugString("\nNew CheckData: Brennic\n");
  } else {
    if (!text.Open(dlg.GetPathName(), CFile::modeRead | CFile::typeText)) return;
    OutputDebugString("New CheckData: HF \n");
  }
  int count = 0;
  AcGePoint2d prev[2];
  for (;;) {
    double X, Y, U, V;
    if (taskFile) {
      BYTE rec[kTaperRecordSize];
      if (binary.Read(rec, sizeof rec) != sizeof rec) break;
      X = Int32At(rec, 32), Y = Int32At(rec, 36), U = Int32At(rec, 40), V = Int32At(rec, 44);
    } else {
      CString line;
      if (!text.ReadString(line)) break;
      // A line that does not parse is skipped without being counted, so the next good point is
      // joined to the last good one.
      if (!ParseXYUVLine(line, X, Y, U, V)) continue;
    }
    AcGePoint2d pt[2];
    XyuvToSurfaces0(X, Y, U, V, pt[0], pt[1]);
    ++count;
    CString said[2];
    for (int s = 0; s < 2; ++s) {
      const CheckReference& r = refs[s];
      int number = 0;
      double diff = 0.0;
      const double d[4] = {pt[s].x - r.x1, pt[s].x - r.x2, pt[s].y - r.y1, pt[s].y - r.y2};
      for (int k = 0; k < 4; ++k)
        if (std::fabs(d[k]) <= 0.05) number = k + 1, diff = d[k];
      if (number == 0) said[s].Format("此点误差过大: %f,%f\n", pt[s].x, pt[s].y);
      else if (!taskFile) said[s].Format(s == 0 ? "HF:下底面误差: %f" : "HF:上底面误差: %f", std::fabs(diff) * 1000);
      else said[s].Format(s == 0 ? "%d, HF:下底面误差: %f ; " : "%d, HF:上底面误差: %f", number, diff * 1000);
      // prev holds nothing useful until the first point has been stored.
      if (count > 1) BuildLine(prev[s], pt[s], 0);
      prev[s] = pt[s];
    }
    CString line;
    line.Format("%s, %s\n", (LPCTSTR)said[0], (LPCTSTR)said[1]);
    OutputDebugString(line);
  }
  acutPrintf("\n提示: 此锥度轨迹中，单表面轨迹由%d条线段组成!\n", count);
}

void CCmdLoadWBN::TestConvert() {
  SetMachine(252.0, 109.2, 20.0, 17.0, 0.0);
  AcGePoint2d lower, upper;
  XyuvToSurfaces0(18927.146, 10579.791, -47746.11, 47746.11, lower, upper);
}

// ---- task file markers ----

CCmdLoadTskXYUV::CCmdLoadTskXYUV() : m_doR(19.1), m_doD(209.4), m_doH(96.0), m_doT(20.0) {
  // Built once, so g_pLangStrings must exist and hold its data path before construction. A caller
  // can still replace m_strTaskFile before LoadTask.
  m_strTaskFile = g_pLangStrings->m_strDataPath + "\\Work\\CN0.tsk";
}

void CCmdLoadTskXYUV::AddPointMarker(double x, double y, double z) { AppendPointMarker(AcGePoint3d(x, y, z)); }

// The result reports only whether the file opened: an unreadable header or another kind also ends
// in TRUE.
BOOL CCmdLoadTskXYUV::LoadTask() {
  CFile file;
  CFileException error;
  if (!file.Open(m_strTaskFile, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    ReportOpenFailure(error);
    return FALSE;
  }
  tagTskFileHeader header;
  if (ReadHeader(file, header)) {
    const INT kind = header.m_nKind, count = header.m_nLineCount;
    if (kind == 1 || kind == 2) {
      BYTE rec[kTaperRecordSize];
      // rec has room for the larger record, so either size fits; plane records keep X and Y at
      // bytes 8 and 12, taper records keep XYUV from byte 32.
      const UINT size = kind == 1 ? kPlaneRecordSize : kTaperRecordSize;
      // A count beyond the file's end stops at its end.
      for (INT k = 0; k < count && file.Read(rec, size) == size; ++k) {
        if (kind == 1) AddPointMarker(Int32At(rec, 8) * 0.001, Int32At(rec, 12) * 0.001, 0.0);
        else AddTaperMarkers(Int32At(rec, 32), Int32At(rec, 36), Int32At(rec, 40), Int32At(rec, 44));
      }
    } else {
      AfxMessageBox("不是XYUV!");
    }
  }
  file.Close();
  return TRUE;
}

void CCmdLoadTskXYUV::AddTaperMarkers(int32_t X, int32_t Y, int32_t U, int32_t V) {
  // Set again on each call, so constructor values or anything a caller stored in these fields has
  // no effect here.
  m_doR = 19.1, m_doD = 195.0, m_doH = 80.0, m_doT = 15.0;
  const double x = X * 0.001, y = Y * 0.001, u = U * 0.001, v = V * 0.001;
  const double aU = std::atan2(u, m_doD), aV = std::atan2(v, m_doD);
  const double c = std::cos(aV) * m_doR;
  const double k = std::atan(-c / (std::tan(M_PI / 2 - aU) * m_doR));
  const double s = std::sin(k) * c;
  // Works out to m_doR * sqrt(1 + tan²(aU) * cos²(aV)), so the offset is m_doR, not zero, for an
  // upright wire. X = 1000, Y = 2000, U = V = 0 puts both markers at (20.1, 2), the lower at
  // height 0 and the upper at 15.
  const double dx = std::cos(k) * m_doR - s / std::tan(M_PI / 2 - aU);
  const double dy = v * s / m_doD;
  acutPrintf("%f\n", dy);
  AddPointMarker(x + dx + u * m_doH / m_doD, y + (v - dy) * m_doH / m_doD, 0.0);
  AddPointMarker(x + dx + u * (m_doH + m_doT) / m_doD, y + (v - dy) * (m_doH + m_doT) / m_doD, m_doT);
}

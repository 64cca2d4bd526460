/*
 * Turns a list of paths into the text lines of an ISO program, using the words and number formats
 * of the template. The Make methods build a line and use up a block number; the Write methods send
 * lines to the archive. Three program writers share BeginBody, WritePathBody and WriteEnd and
 * differ in how they link one path to the next. The block counter, the program origin, the current
 * point and the compensation flag carry over from line to line, so lines must be made in the order
 * in which they are written.
 */
#include "standalone/path/NcNcWriter.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/core/NumberNarrowing.h"
#include "platform/mfc/ui/ui.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/AcGeSegmentIterator.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/NcIsoTemplate.h"
#include "standalone/path/NcPathClearance.h"

namespace {
// Drawing units to micrometres.
constexpr double kMicrometres = 1000.0;

// Scales in place, so it must be applied just once to a record: 1.5 becomes 1500.
void ToMicrometres(CAcGeSegment2d& seg) { seg.ScaleUnits(kMicrometres); }
}  // namespace

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long long NcRoundHalfAway(double v) { return NarrowToInteger<long long>(std::round(v)); }

CNcNcWriter::~CNcNcWriter() {}

// ---- lines ----

CString CNcNcWriter::BlockNumber() {
  CString s;
  // Block 5 with the letter N gives "N0005" when zero-padded, else "N   5". The counter moves on
  // with each call, so a line that is made but not written leaves a gap in the numbering.
  s.Format(m_pTemplate->m_bZeroPad ? "%s%04d" : "%s%4d", (LPCTSTR)m_pTemplate->m_strBlockLetter, m_nBlock);
  // Wraps as a 32-bit counter does, whatever increment the template holds.
  m_nBlock = static_cast<INT>(static_cast<uint32_t>(m_nBlock) + static_cast<uint32_t>(m_pTemplate->m_nIncrement));
  return s;
}

CString CNcNcWriter::CodeLine(const CString& code) {
  // With the built-in template and block 1, the code M84 gives "N0001 M84;".
  const CString number = BlockNumber();
  return number + " " + code + m_pTemplate->m_strEndOfBlock;
}

int CNcNcWriter::WriteLine(CArchive& ar, const CString& line) {
  ar.Write((LPCTSTR)line, static_cast<UINT>(line.GetLength()));
  ar.Write("\r\n", 2);
  return 1;
}

CString CNcNcWriter::DecimalFormat() const {
  if (!m_pTemplate->m_bDecimalsOn) return "%.2f";
  // A template read from a file may carry any count: held to what a double can show.
  int decimals = m_pTemplate->m_nDecimals;
  if (decimals < 0) decimals = 0;
  if (decimals > kNcMaxDecimals) decimals = kNcMaxDecimals;
  CString f;
  // Three decimals give "%.3f", which callers splice into their own format strings.
  f.Format("%%.%df", decimals);
  return f;
}

CString CNcNcWriter::Coordinates(double x, double y) const {
  // With the origin at 1000, the current point at 3000 and a target of 5000, X is 4000 from the
  // origin or 2000 from the last point. The second form needs the current point still at the start
  // of the move.
  const double rx = m_pTemplate->m_bOriginRelative ? m_doOriginX : m_doCurX;
  const double ry = m_pTemplate->m_bOriginRelative ? m_doOriginY : m_doCurY;
  const CString d = DecimalFormat();
  CString s;
  s.Format(" X" + d + " Y" + d, x - rx, y - ry);
  return s;
}

int CNcNcWriter::WriteProgramStart(CArchive& ar) {
  WriteLine(ar, m_pTemplate->m_strProgramStart);
  // The start line carries no number; counting begins with the line after it.
  m_nBlock = m_pTemplate->m_nFirstBlock;
  return 1;
}

int CNcNcWriter::WriteProgramEnd(CArchive& ar) { return WriteLine(ar, m_pTemplate->m_strProgramEnd); }

int CNcNcWriter::WriteOriginLines(CArchive& ar) {
  WriteLine(ar, CodeLine(m_pTemplate->m_strAbsolute));
  CString xy;
  if (m_pTemplate->m_bDecimalsOn) {
    const CString d = DecimalFormat();
    xy.Format(" X" + d + " Y" + d, m_doOriginX, m_doOriginY);
  } else {
    xy.Format(" X%d Y%d", NarrowToInteger<int>(m_doOriginX), NarrowToInteger<int>(m_doOriginY));
  }
  return WriteLine(ar, CodeLine(m_pTemplate->m_strSetOrigin + xy));
}

int CNcNcWriter::WriteEnd(CArchive& ar) { return WriteLine(ar, CodeLine(m_pTemplate->m_strEndCode)); }
int CNcNcWriter::WritePause(CArchive& ar) { return WriteLine(ar, CodeLine(m_pTemplate->m_strPause)); }
CString CNcNcWriter::MakeT1Line() { return CodeLine(m_pTemplate->m_strT1); }
int CNcNcWriter::WriteT1Line(CArchive& ar) { return WriteLine(ar, MakeT1Line()); }
CString CNcNcWriter::MakeT2Line() { return CodeLine(m_pTemplate->m_strT2); }
int CNcNcWriter::WriteT2Line(CArchive& ar) { return WriteLine(ar, MakeT2Line()); }
CString CNcNcWriter::MakePathStartLine() { return CodeLine(m_pTemplate->m_strPathStart); }
int CNcNcWriter::WritePathStartLine(CArchive& ar) { return WriteLine(ar, MakePathStartLine()); }
CString CNcNcWriter::MakePathEndLine() { return CodeLine(m_pTemplate->m_strPathEnd); }
int CNcNcWriter::WritePathEndLine(CArchive& ar) { return WriteLine(ar, MakePathEndLine()); }

CString CNcNcWriter::MakeCompensationLine(int side, double value) {
  // Any other side gives an empty text, and returns before a block number is used up. Side 1 with
  // a value of 3.6 gives "G41 D4" after the number, in the built-in words.
  if (side != 1 && side != 2) return CString();
  const CString number = BlockNumber();
  CString s;
  s.Format("%s %s %s%lld", (LPCTSTR)number,
           (LPCTSTR)(side == 1 ? m_pTemplate->m_strCompLeft : m_pTemplate->m_strCompRight),
           (LPCTSTR)m_pTemplate->m_strCompWord, NcRoundHalfAway(std::fabs(value)));
  return s;
}

int CNcNcWriter::WriteCompensationLine(CArchive& ar, int side, double value) {
  // Written as a negated comparison so that a NaN is refused along with values below the minimum,
  // negative ones included.
  if (!(value >= kNcMinCompensation) || (side != 1 && side != 2)) return 0;
  WriteLine(ar, MakeCompensationLine(side, value));
  m_bCompensation = 1;
  return 1;
}

CString CNcNcWriter::MakeCompensationOffLine() { return CodeLine(m_pTemplate->m_strCompOff); }

int CNcNcWriter::WriteCompensationOff(CArchive& ar) {
  // Cancels only what was switched on, so a path without compensation gets no cancel line.
  if (!m_bCompensation) return 0;
  WriteLine(ar, MakeCompensationOffLine());
  m_bCompensation = 0;
  return 1;
}

int CNcNcWriter::WriteMove(CArchive& ar, const CAcGeSegment2d& seg) {
  const long long dx = NcRoundHalfAway(std::fabs(seg.m_doEndX - m_doCurX));
  const long long dy = NcRoundHalfAway(std::fabs(seg.m_doEndY - m_doCurY));
  // A straight move that rounds to nothing on both axes is dropped without advancing the current
  // point, so short moves add up: two steps of 0.3 along X make 0.6, which rounds to 1 and is
  // written. Arcs are kept, as a full circle ends where it starts.
  if (dx == 0 && dy == 0 && !seg.m_bIsArc) return 0;
  // The line is made before the current point advances, because relative coordinates and arc
  // centres are measured from the start of the move.
  WriteLine(ar, seg.m_bIsArc ? MakeArcLine(seg) : MakeCutLine(seg));
  m_doCurX = seg.m_doEndX;
  m_doCurY = seg.m_doEndY;
  return 1;
}

CString CNcNcWriter::MakeRapidLine(const CAcGeSegment2d& seg) {
  return CodeLine(m_pTemplate->m_strRapid + Coordinates(seg.m_doEndX, seg.m_doEndY));
}

CString CNcNcWriter::MakeFeedLine(int f) {
  const CString number = BlockNumber();
  CString s;
  s.Format("%s %s%d %s", (LPCTSTR)number, (LPCTSTR)m_pTemplate->m_strFeed, f, (LPCTSTR)m_pTemplate->m_strEndOfBlock);
  return s;
}

CString CNcNcWriter::MakeCutLine(const CAcGeSegment2d& seg) {
  return CodeLine(m_pTemplate->m_strCut + Coordinates(seg.m_doEndX, seg.m_doEndY));
}

CString CNcNcWriter::MakeArcLine(const CAcGeSegment2d& seg) {
  const CNcIsoTemplate& t = *m_pTemplate;
  const CString code = seg.m_nDirection == 1 ? t.m_strArcCW : t.m_strArcCCW;
  const double rx = t.m_bOriginRelative ? m_doOriginX : m_doCurX;
  const double ry = t.m_bOriginRelative ? m_doOriginY : m_doCurY;
  const double x = seg.m_doEndX - rx, y = seg.m_doEndY - ry;
  CString words;
  if (t.m_bArcsByRadius) {
    double r = seg.m_doRadius;
    // The sign tells apart the two arcs that share end points and radius: a sweep of 4.7 with
    // radius 500 gives R-500.
    if (!t.m_bPositiveRadius && seg.m_doSweep > kAcGePi) r = -r;
    if (t.m_bDecimalsOn) {
      const CString d = DecimalFormat();
      words.Format(" X" + d + " Y" + d + " R" + d, x, y, r);
    } else {
      words.Format(" X%lld Y%lld R%lld", NcRoundHalfAway(x), NcRoundHalfAway(y), NcRoundHalfAway(r));
    }
    return CodeLine(code + words);
  }
  double i = 0.0, j = 0.0;
  switch (t.m_nCentreMode) {
    case 0:
      i = seg.m_doCenterX;
      j = seg.m_doCenterY;
      break;
    case 1:
      i = seg.m_doCenterX - m_doCurX;
      j = seg.m_doCenterY - m_doCurY;
      break;
    case 2:
      i = m_doCurX - seg.m_doCenterX;
      j = m_doCurY - seg.m_doCenterY;
      break;
    default:
      break;
  }
  const CString d = DecimalFormat();
  words.Format(" X" + d + " Y" + d + " I" + d + " J" + d, x, y, i, j);
  return CodeLine(code + words);
}

// ---- programs ----

bool CNcNcWriter::StartRecord(CAcGePath2d& path, CAcGeSegment2d& seg) const {
  CAcGePoint2d s;
  // On failure seg is left as the caller passed it. The first record stands for the path's start,
  // which is held in its end point.
  if (!path.GetStartPoint(s)) return false;
  std::unique_ptr<CAcGeSegmentIterator> it(path.NewSegmentIterator());
  it->First();
  if (it->IsDone()) return false;
  seg = it->Current();
  ToMicrometres(seg);
  return true;
}

bool CNcNcWriter::BeginBody(CArray<CAcDbPath*, CAcDbPath*>& paths) {
  // From here on the program writers can rely on at least one path and a template. The block
  // counter is not touched, so numbering continues from where WriteProgramStart or earlier lines
  // left it.
  if (GetCount() == 0 || m_pTemplate == nullptr) return false;
  m_bCompensation = 0;
  paths.SetSize(0, GetCount());
  for (POSITION pos = m_listPaths.GetHeadPosition(); pos;) paths.Add(m_listPaths.GetNext(pos));
  CAcGeSegment2d origin;
  StartRecord(*paths[0]->GetGePath(), origin);
  m_doOriginX = m_doCurX = origin.m_doEndX;
  m_doOriginY = m_doCurY = origin.m_doEndY;
  return true;
}

void CNcNcWriter::WritePathBody(CArchive& ar, CAcDbPath& path, bool bAlways) {
  CAcGePath2d& curve = *path.GetGePath();
  // With bAlways the compensation line skips the minimum value test; the flag is then set here so
  // that the cancel line still follows.
  if (bAlways) {
    const CString comp = MakeCompensationLine(curve.GetSide(), curve.GetOffset());
    if (!comp.IsEmpty()) {
      WriteLine(ar, comp);
      m_bCompensation = 1;
    }
  } else {
    WriteCompensationLine(ar, curve.GetSide(), curve.GetOffset());
  }
  // The path's records, read once; a path entered inside a feature its wire's path goes across
  // is written from the feature's mouth instead, the feature closed by its chord; the features
  // it goes across entered apart from them are closed at their mouths.
  std::vector<CAcGeSegment2d> records;
  {
    std::unique_ptr<CAcGeSegmentIterator> it(curve.NewSegmentIterator());
    for (it->First(); !it->IsDone(); it->Next()) records.push_back(it->Current());
  }
  // The mouths are closed only when the entry was not bridged. Both calls come before the start is
  // taken, since they work on the records.
  if (!NcBridgedEntryRecords(path, records)) NcBridgedMouthRecords(path, records);
  CAcGeSegment2d start;
  const bool haveStart = !records.empty();
  if (haveStart) {
    start = records.front();
    ToMicrometres(start);
  }
  // Record 0 is the start, where the tool already stands, so cutting begins with record 1.
  for (size_t i = 1; i < records.size(); ++i) {
    ToMicrometres(records[i]);
    WriteMove(ar, records[i]);
  }
  WriteCompensationOff(ar);
  if (!curve.IsClosed() || !haveStart) return;
  // A closed path is finished by a straight line to its start, after compensation is off.
  // WriteMove drops that line when the last record already ended there; with bAlways it is written
  // regardless.
  start.m_bIsArc = 0;
  if (!bAlways) {
    WriteMove(ar, start);
    return;
  }
  WriteLine(ar, MakeCutLine(start));
  m_doCurX = start.m_doEndX;
  m_doCurY = start.m_doEndY;
}

int CNcNcWriter::WriteOutput(CArchive& ar) { return m_pTemplate ? WriteProgram(ar) : 0; }

int CNcNcWriter::WriteProgram(CArchive& ar) {
  // 2. Too many paths are refused.
  if (GetCount() > kNcMaxPaths && m_pTemplate != nullptr) {
    m_bCompensation = 0;
    AfxMessageBox("ErrorCode:0x100000");
    return 0;
  }
  // 1, 4. Nothing for an empty list; the paths, and the origin at the first path's start.
  CArray<CAcDbPath*, CAcDbPath*> paths;
  if (!BeginBody(paths)) return 0;
  const int n = static_cast<int>(paths.GetSize());
  // 3. Link flags: a path that starts where the previous one ends needs no link move.
  std::vector<char> connected(n, 0);
  for (int i = 1; i < n; ++i) {
    CAcGePath2d& prev = *paths[i - 1]->GetGePath();
    CAcGePoint2d a, b;
    // A closed path ends where it began, so its start point serves as its end. The points compared
    // are in drawing units, not yet scaled.
    const BOOL gotEnd = prev.IsClosed() ? prev.GetStartPoint(a) : prev.GetEndPoint(a);
    if (gotEnd && paths[i]->GetGePath()->GetStartPoint(b)) connected[i] = a.DistanceTo(b) < kNcLinkTolerance;
  }
  // 5. Each path, then its link to the next.
  for (int i = 0; i < n; ++i) {
    WritePathStartLine(ar);
    WritePathBody(ar, *paths[i], false);
    WritePathEndLine(ar);
    if (i == n - 1) break;
    CAcDbPath& next = *paths[i + 1];
    const bool rapid = next.m_bRapidLink != 0;
    // In built-in words, an unconnected link gives M00, M84, G01, M85, M00 by default, M00, G00,
    // M00 when rapid, and G01 alone in continuous cutting. A connected path gets no move, only the
    // pauses if they apply.
    const bool pause = !m_bContinuousCut || rapid;
    if (pause) WritePause(ar);
    if (!connected[i + 1] && !rapid && pause) WritePathStartLine(ar);
    CAcGeSegment2d s;
    StartRecord(*next.GetGePath(), s);
    if (!connected[i + 1]) {
      WriteLine(ar, rapid ? MakeRapidLine(s) : MakeCutLine(s));
      if (!rapid && pause) WritePathEndLine(ar);
    }
    if (pause) WritePause(ar);
    // Set even when no link line was written, so the next path is measured from its own start.
    m_doCurX = s.m_doEndX;
    m_doCurY = s.m_doEndY;
  }
  // 6. The program end.
  return WriteEnd(ar);
}

int CNcNcWriter::WriteProgramPaused(CArchive& ar) {
  CArray<CAcDbPath*, CAcDbPath*> paths;
  if (!BeginBody(paths)) return 0;
  const int n = static_cast<int>(paths.GetSize());
  for (int i = 0; i < n; ++i) {
    WritePathStartLine(ar);
    WritePathBody(ar, *paths[i], true);
    WritePathEndLine(ar);
    if (i == n - 1) break;
    CAcGeSegment2d s;
    StartRecord(*paths[i + 1]->GetGePath(), s);
    // Each link is a rapid move between two pauses, whatever the path's own link flag says and
    // even if the paths touch.
    WritePause(ar);
    WriteLine(ar, MakeRapidLine(s));
    WritePause(ar);
    m_doCurX = s.m_doEndX;
    m_doCurY = s.m_doEndY;
  }
  return WriteEnd(ar);
}

int CNcNcWriter::WriteProgramLinked(CArchive& ar) {
  CArray<CAcDbPath*, CAcDbPath*> paths;
  if (!BeginBody(paths)) return 0;
  const int n = static_cast<int>(paths.GetSize());
  // Opened once before the loop; each link closes and reopens it, so the line after the loop
  // closes the last path. The link itself is cut as a straight line inside its own start and end
  // pair.
  WritePathStartLine(ar);
  for (int i = 0; i < n; ++i) {
    WritePathBody(ar, *paths[i], true);
    if (i == n - 1) break;
    CAcGeSegment2d s;
    StartRecord(*paths[i + 1]->GetGePath(), s);
    WritePathEndLine(ar);
    WritePause(ar);
    WritePathStartLine(ar);
    WriteLine(ar, MakeCutLine(s));
    WritePathEndLine(ar);
    WritePause(ar);
    WritePathStartLine(ar);
    m_doCurX = s.m_doEndX;
    m_doCurY = s.m_doEndY;
  }
  WritePathEndLine(ar);
  return WriteEnd(ar);
}

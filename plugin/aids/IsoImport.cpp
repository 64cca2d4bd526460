/*
 * Imports a G-code file as lines, arcs and circles in model space. RunCommand asks for units,
 * coordinate mode and file, and LoadFile cuts each line into statements that DoStatement carries
 * out in order. The statements share the current point, kept in file units, and the relative flag,
 * so their order matters. Conversion to millimetres happens only when an entity is made or a range
 * is checked. A refusal travels back through m_strRefused and ends the import, while entities
 * already appended stay in the drawing.
 */
#include "plugin/aids/IsoImport.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/cad/ed/ed.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangTemplate.h"
#include "plugin/path/DrawingLayers.h"
#include "platform/win/file_failures.h"

namespace {
// Compared with lengths already converted to millimetres.
constexpr double kTol = 0.001;
constexpr char kFileTestFailed[] = "请检查文件是否是正确的G代码！";

bool IsStatementLetter(char c) { return c == 'G' || c == 'M'; }

// The first G or M at or after from, or -1.
int FindStatementLetter(const CString& text, int from) {
  for (int k = from; k < text.GetLength(); ++k)
    if (IsStatementLetter(text[k])) return k;
  return -1;
}
}  // namespace

// ---- options dialog ----

IMPLEMENT_DYNAMIC(CDlgCmdLoadIso, CDialog)
BEGIN_MESSAGE_MAP(CDlgCmdLoadIso, CDialog)
END_MESSAGE_MAP()

CDlgCmdLoadIso::CDlgCmdLoadIso(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // The template has to be registered before DoModal looks it up; registering on first use is
  // enough for later dialogs.
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_LoadIso();
}

void CDlgCmdLoadIso::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 240, m_nCoord);
  DDX_Radio(pDX, 238, m_nUnit);
}

// ---- the import ----

CCmdLoadIso::CCmdLoadIso() = default;

void CCmdLoadIso::RunCommand() {
  CDlgCmdLoadIso dlg(ChooseTemplate(228, 250, 279));
  if (dlg.DoModal() != IDOK) return;
  // The first radio button means the numbers are millimetres; with the other they are divided by
  // 1000.
  m_bUnitMM = dlg.m_nUnit == 0;
  m_bRelative = dlg.m_nCoord != 0;
  CFileDialog file(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                   "Vosk File (*.iso)|*.iso|G Code(*.txt)|*.txt|All Files(*.*)|*.*||");
  if (file.DoModal() != IDOK) return;
  const CString path = file.GetPathName();
  if (!IsGCodeFile(path)) {
    AfxMessageBox(kFileTestFailed);
    kes::CountFileFailure();
    return;
  }
  LoadFile(path);
}

bool CCmdLoadIso::IsGCodeFile(LPCTSTR path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) return false;
  int examined = 0, counted = 0;
  CString line;
  // The count is tested before ReadString, so no twelfth line is read.
  while (examined < 11 && file.ReadString(line)) {
    ++examined;
    line.MakeUpper();
    if (line.FindOneOf("GMNH") >= 0) ++counted;
  }
  file.Close();
  // More than a fifth of the examined lines must hold one of the letters: of 11 lines, 3 pass
  // (0.27) and 2 do not (0.18). An empty file passes here and is reported by LoadFile as having
  // brought nothing in.
  return examined == 0 || double(counted) / double(examined) > 0.2;
}

void CCmdLoadIso::LoadFile(LPCTSTR path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) return;
  m_doCurX = m_doCurY = 0.0;
  m_nAppended = 0;
  CString line;
  std::vector<std::pair<int, int>> spans;
  for (int number = 1; file.ReadString(line); ++number) {
    acutPrintf("\r\n");
    acutPrintf("%s", (LPCTSTR)line);
    // The label keeps the spelling of the file, while the parsing below needs capitals.
    const CString source = line;
    line.MakeUpper();  // letter for letter: the positions stay those of the source
    StatementSpans(line, spans);
    for (size_t k = 0; k < spans.size(); ++k) {
      // Each entity is labelled with its own statement; the first keeps the line number before it.
      const int from = k == 0 ? 0 : spans[k].first;
      m_strSourceLine = source.Mid(from, spans[k].second - from);
      DoStatement(line.Mid(spans[k].first, spans[k].second - spans[k].first));
      // An empty text means the statement was drawn, changed the state or was skipped; the import
      // goes on in these cases.
      if (m_strRefused.IsEmpty()) continue;
      acutPrintf("\nLine %d: %s; the import stops there.\n", number, (LPCTSTR)m_strRefused);
      file.Close();
      kes::CountFileFailure();
      return;
    }
  }
  file.Close();
  if (m_nAppended == 0) {
    acutPrintf("\nNothing was imported from %s.\n", path);
    kes::CountFileFailure();
  }
}

// Spans are pairs of begin and end, the end excluded. N10G01X5M02 gives (3,8) and (8,11): text
// before the first G or M belongs to no span, and a line without either letter gives none.
void CCmdLoadIso::StatementSpans(const CString& line, std::vector<std::pair<int, int>>& spans) {
  spans.clear();
  const int length = line.GetLength();
  int begin = FindStatementLetter(line, 0);
  while (begin >= 0) {
    // The next G or M ends the statement, unless it stands right behind the statement's own
    // letter (GG, GM): then the rest of the line is the last statement.
    const int next = FindStatementLetter(line, begin + 1);
    const int end = next < 0 || next == begin + 1 ? length : next;
    spans.emplace_back(begin, end);
    begin = end < length ? end : -1;
  }
}

int CCmdLoadIso::SplitStatement(const CString& line, CStringArray& out) {
  std::vector<std::pair<int, int>> spans;
  StatementSpans(line, spans);
  out.SetSize(static_cast<INT_PTR>(spans.size()));
  for (size_t k = 0; k < spans.size(); ++k)
    out[static_cast<INT_PTR>(k)] = line.Mid(spans[k].first, spans[k].second - spans[k].first);
  return static_cast<int>(spans.size());
}

int CCmdLoadIso::SplitAt(const CString& text, CString& first, CString& rest) {
  // The search starts at 1 because the text is expected to begin with its own statement letter.
  const int k = FindStatementLetter(text, 1);
  // None further, or the letter right behind the statement's own (GG, GM): one statement.
  if (k < 2) {
    first = text;
    rest.Empty();
    return 1;
  }
  first = text.Left(k);
  rest = text.Mid(k);
  return 2;
}

// Carries out one statement and leaves the reason in m_strRefused when a number or point is out of
// range. Codes are matched by their first three characters, so G01 is drawn while G1X5 matches
// nothing. M statements and unknown codes have no effect.
void CCmdLoadIso::DoStatement(const CString& statement) {
  m_strRefused.Empty();
  if (statement.IsEmpty() || statement[0] != 'G' || statement.GetLength() < 3) return;
  const CString word = statement.Left(3);
  double v[4] = {0, 0, 0, 0};
  // The numbers as the drawing would take them: beyond its range (an overflow included) the
  // statement is refused.
  const double unit = m_bUnitMM ? 1.0 : 1000.0;
  // Only the values the statement really carries are tested. They are divided by the unit for the
  // test alone; v itself stays in file units.
  auto inRange = [&](int count) {
    for (int k = 0; k < count; ++k)
      if (!kesInDrawingRange(v[k] / unit)) {
        m_strRefused.Format("the number %.15g lies beyond the drawing's range of %.15g mm", v[k], kKesMaxDrawingValue);
        return false;
      }
    return true;
  };
  if (word == "G90") {
    m_bRelative = false;
  } else if (word == "G91") {
    m_bRelative = true;
  } else if (word == "G92") {
    // Sets the current point without drawing. Its values are taken as absolute even in relative
    // mode.
    if (!ParseValues(statement, 3, 2, v) || !inRange(2)) return;
    m_doCurX = v[0];
    m_doCurY = v[1];
  } else if (word == "G00" || word == "G01" || word == "G02" || word == "G03") {
    const bool arc = word == "G02" || word == "G03";
    // A move without all its address letters has no defined target: it is left out.
    if (!ParseValues(statement, 3, arc ? 4 : 2, v) || !inRange(arc ? 4 : 2)) return;
    // The entity is made before the current point moves, because that point is its start.
    if (!arc) AddLine(m_doCurX, m_doCurY, v[0], v[1], m_bRelative, m_bUnitMM);
    else if (word == "G02") AddArcCW(m_doCurX, m_doCurY, v[0], v[1], v[2], v[3], m_bRelative, m_bUnitMM);
    else AddArcCCW(m_doCurX, m_doCurY, v[0], v[1], v[2], v[3], m_bRelative, m_bUnitMM);
    if (m_bRelative) {
      m_doCurX += v[0];
      m_doCurY += v[1];
    } else {
      m_doCurX = v[0];
      m_doCurY = v[1];
    }
    // In relative mode the sum of moves can leave the range although each number lies inside it.
    // An earlier refusal keeps its own message.
    if (m_strRefused.IsEmpty() && !(kesInDrawingRange(m_doCurX / unit) && kesInDrawingRange(m_doCurY / unit)))
      m_strRefused.Format("the point (%.15g, %.15g) lies beyond the drawing's range of %.15g mm", m_doCurX, m_doCurY,
                          kKesMaxDrawingValue);
  }
}

// Takes the numbers by the order of the letters, whose names are not checked. In G02X10Y0I5J0 the
// search from 3 finds letters at 3, 6, 8 and 10, giving 10, 0, 5 and 0. The values are written
// only once all letters are found.
bool CCmdLoadIso::ParseValues(const CString& statement, int from, int count, double values[]) {
  int pos[4];
  CString letter;
  int at = from;
  for (int k = 0; k < count; ++k) {
    ScanToLetter(statement, at, letter, pos[k]);
    if (pos[k] < 0) return false;
    at = pos[k] + 1;
  }
  for (int k = 0; k < count; ++k) {
    const int begin = pos[k] + 1;
    // The last piece runs to the end of the statement; atof stops at the first character that is
    // no part of a number, so a further word behind it is ignored.
    const CString piece = k + 1 < count ? statement.Mid(begin, pos[k + 1] - begin) : statement.Mid(begin);
    values[k] = std::atof(piece);
  }
  return true;
}

// Finds capitals only, so the text must have been put in upper case before. A position of -1
// reports that no letter is left.
void CCmdLoadIso::ScanToLetter(const CString& text, int from, CString& letter, int& position) {
  for (int k = from < 0 ? 0 : from; k < text.GetLength(); ++k) {
    if (text[k] >= 'A' && text[k] <= 'Z') {
      letter = CString(text[k]);
      position = k;
      return;
    }
  }
  letter.Empty();
  position = -1;
}

void CCmdLoadIso::AddLine(double x0, double y0, double x1, double y1, bool relative, bool millimetre) {
  if (!millimetre) {
    x0 /= 1000.0, y0 /= 1000.0, x1 /= 1000.0, y1 /= 1000.0;
  }
  const AcGePoint3d start(x0, y0, 0.0);
  // In relative mode x1 and y1 are the offset from the start, otherwise the end point itself.
  const AcGePoint3d end = relative ? AcGePoint3d(x0 + x1, y0 + y1, 0.0) : AcGePoint3d(x1, y1, 0.0);
  AppendToModelSpace(new AcDbLine(start, end));
}

void CCmdLoadIso::AddArcCW(double x0, double y0, double x1, double y1, double i, double j, bool relative,
                           bool millimetre) {
  AddArc(x0, y0, x1, y1, i, j, relative, millimetre, true);
}

void CCmdLoadIso::AddArcCCW(double x0, double y0, double x1, double y1, double i, double j, bool relative,
                            bool millimetre) {
  AddArc(x0, y0, x1, y1, i, j, relative, millimetre, false);
}

// The radius comes from the start point and the centre; the end point supplies only an angle, so
// its own distance from the centre does not count.
void CCmdLoadIso::AddArc(double x0, double y0, double x1, double y1, double i, double j, bool relative,
                         bool millimetre, bool clockwise) {
  if (!millimetre) {
    x0 /= 1000.0, y0 /= 1000.0, x1 /= 1000.0, y1 /= 1000.0, i /= 1000.0, j /= 1000.0;
  }
  const AcGePoint3d s(x0, y0, 0.0);
  AcGePoint3d e, c;
  double r;
  if (relative) {
    e = AcGePoint3d(x0 + x1, y0 + y1, 0.0);
    c = AcGePoint3d(x0 + i, y0 + j, 0.0);
    r = std::hypot(i, j);
  } else {
    e = AcGePoint3d(x1, y1, 0.0);
    c = AcGePoint3d(i, j, 0.0);  // absolute centre coordinates
    r = s.distanceTo(c);
  }
  // With start and centre together there is no radius and no start angle, so nothing is drawn.
  if (r < kTol) return;
  // An end that coincides with the start stands for a full turn, which an arc with two equal
  // angles could not express.
  if (s.distanceTo(e) < kTol) {
    AppendToModelSpace(new AcDbCircle(c, AcGeVector3d(0, 0, 1), r));
    return;
  }
  const double aS = std::atan2(s.y - c.y, s.x - c.x);
  const double aE = std::atan2(e.y - c.y, e.x - c.x);
  // AcDbArc runs counter-clockwise, so a clockwise arc swaps its angles. From (10,0) to (0,-10)
  // about the origin the angles are 0 and -90: clockwise gives the quarter from -90 to 0,
  // counter-clockwise the other three quarters.
  AppendToModelSpace(clockwise ? new AcDbArc(c, r, aE, aS) : new AcDbArc(c, r, aS, aE));
}

// Takes over the entity: one out of range is deleted here and the refusal recorded, so the caller
// must not use the pointer afterwards.
void CCmdLoadIso::AppendToModelSpace(AcDbEntity* entity) {
  if (entity == nullptr) return;
  const std::string beyond = kesEntityOutOfRange(entity);
  if (!beyond.empty()) {
    m_strRefused.Format("the %s's %s lies beyond the drawing's range of %.15g mm", entity->isA()->dxfName(),
                        beyond.c_str(), kKesMaxDrawingValue);
    delete entity;
    return;
  }
  SetIsoLabel(entity, m_strSourceLine);
  // Counts successful appends only; LoadFile reports a file that leaves the count at zero.
  if (AppendOnBrennicLayer(entity)) ++m_nAppended;
}

void CCmdLoadIso::TestSplit() {
  CStringArray parts;
  const int n = SplitStatement("M00G01X0Y5G91", parts);
  CString text;
  text.Format("\r\n共有 %d 段", n);
  text += "\r\n";
  // The sample splits into M00, G01X0Y5 and G91; the two remaining rows stay blank.
  for (int k = 0; k < 5; ++k) {
    if (k > 0) text += "\r\n";
    if (k < parts.GetSize()) text += parts[k];
  }
  AfxMessageBox(text);
}

// ---- shared helpers ----

void SetIsoLabel(AcDbEntity* entity, const CString& sourceLine) {
  if (entity == nullptr) return;
  // The application name must be registered in the drawing before extended data can carry it.
  acdbRegApp(kIsoLabelApp);
  resbuf* data = acutBuildList(AcDb::kDxfRegAppName, kIsoLabelApp, AcDb::kDxfXTextString, (LPCTSTR)sourceLine, 0);
  entity->setXData(data);
  // setXData copies the list, so the chain from acutBuildList is released here.
  acutRelRb(data);
}

bool AppendOnBrennicLayer(AcDbEntity* entity) {
  if (entity == nullptr) return false;
  // When the layer cannot be had, the entity keeps the layer it has and is appended all the same.
  if (EnsureLayer(acdbHostApplicationServices()->workingDatabase(), "Brennic", 1)) entity->setLayer("Brennic");
  return AppendToModelSpace(entity);
}

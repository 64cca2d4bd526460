#include "plugin/taskio/C3BLine.h"

#include <cmath>
#include <cstdio>

#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "platform/win/file_failures.h"

namespace {

constexpr const char* kLabelApp = "idx_0";
constexpr size_t kLabelMax = 199;  // the label's text buffer holds 200 bytes

// Micrometres for the echo, rounded half away from zero and kept in range.
int EchoMicron(double v) {
  const double r = std::round(v);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483647.0) return -2147483647;
  return static_cast<int>(r);
}

}  // namespace

C3BLine::C3BLine() : m_doX(0.0), m_doY(0.0), m_nLineCount(0) {}

C3BLine::~C3BLine() = default;

void C3BLine::Load3BFile() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Vosk File (*.3B)|*.3B|All Files (*.*)|*.*||");
  if (dlg.DoModal() != IDOK) return;
  m_strFile = dlg.GetPathName();
  Read3BFile();
}

bool C3BLine::Read3BFile() {
  CStdioFile file;
  if (!file.Open(m_strFile, CFile::modeRead | CFile::typeText)) {
    CString text;
    text.Format(g_pLangStrings->m_strErrOpen3BFile, (LPCTSTR)m_strFile);
    AfxMessageBox(text);
    return false;
  }
  m_nLineCount = 0;
  m_nDrawn = 0;
  int nonEmpty = 0;
  CString raw;
  while (file.ReadString(raw)) {
    const std::string line = Normalise3BLine(std::string(raw));
    if (line.empty()) continue;
    ++nonEmpty;
    if (!Passes3BFilter(line)) continue;
    if (ParseLine(line)) continue;
    CString text;
    text.Format(g_pLangStrings->m_strErrInvalidCodeLine, nonEmpty);
    if (AfxMessageBox(text, MB_YESNO | MB_ICONSTOP) == IDNO) return false;
  }
  if (m_nDrawn == 0) {
    acutPrintf("\nNothing was imported from %s.\n", (LPCTSTR)m_strFile);
    kes::CountFileFailure();
  }
  return true;
}

bool C3BLine::ParseLine(const std::string& text) {
  m_strLine = text;
  C3BParsed p;
  const bool valid = Parse3BLine(text, p);
  ++m_nLineCount;
  if (!valid) return false;
  CString echo;
  echo.Format("\nN=%4d  X%8d  Y%8d  J%8d  G%d  %s", m_nLineCount, EchoMicron(p.v1), EchoMicron(p.v2),
              EchoMicron(p.v3), p.axis, Code3BText(p.code));
  acutPrintf("%s", (LPCTSTR)echo);
  OutputDebugString(echo);
  p.v1 /= 1000.0;
  p.v2 /= 1000.0;
  p.v3 /= 1000.0;
  m_parsed = p;
  C3BSegment seg;
  if (!Segment3B(p, m_doX, m_doY, seg)) return false;
  if (!DrawSegment(seg)) return false;
  m_doX = seg.x1;
  m_doY = seg.y1;
  return true;
}

bool C3BLine::DrawSegment(const C3BSegment& seg) {
  if (seg.isArc && !seg.drawn) return true;  // a full turn ends where it began: nothing to draw
  AcDbEntity* ent = nullptr;
  if (seg.isArc) ent = new AcDbArc(AcGePoint3d(seg.cx, seg.cy, 0.0), seg.r, seg.startAngle, seg.endAngle);
  else ent = new AcDbLine(AcGePoint3d(seg.x0, seg.y0, 0.0), AcGePoint3d(seg.x1, seg.y1, 0.0));
  // A segment beyond the drawing's range (the pen carried there by line after line) is refused
  // as the other importers refuse one: the drawing could not be written as DXF.
  if (!kesEntityOutOfRange(ent).empty()) {
    delete ent;
    return false;
  }
  AttachLineText(ent);
  if (!AppendSegment(ent)) return false;
  ++m_nDrawn;
  return true;
}

void C3BLine::AttachLineText(AcDbEntity* ent) const {
  acdbRegApp(kLabelApp);
  const std::string text = m_strLine.substr(0, kLabelMax);
  resbuf* data = acutBuildList(AcDb::kDxfRegAppName, kLabelApp, AcDb::kDxfXTextString, text.c_str(), 0);
  ent->setXData(data);
  acutRelRb(data);
}

bool C3BLine::AppendSegment(AcDbEntity* ent) {
  AcDbBlockTable* table = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
    delete ent;
    return false;
  }
  AcDbBlockTableRecord* model = nullptr;
  const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
  table->close();
  if (es != Acad::eOk) {
    delete ent;
    return false;
  }
  // The layer is used when the drawing has it; the import does not make it.
  ent->setLayer("Brennic");
  AcDbObjectId id;
  const bool appended = model->appendAcDbEntity(id, ent) == Acad::eOk;
  model->close();
  if (!appended) {
    delete ent;
    return false;
  }
  ent->close();
  return true;
}

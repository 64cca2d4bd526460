/*
 * Imports line, arc and circle records from a text file into model space. LoadFile passes each
 * line to AddRecord, which has ParseRecord fill the member fields and then builds an entity from
 * them. The fields are overwritten record by record, so they are meaningful only right after a
 * successful parse. Model space is held open for write from constructor to destructor, so the
 * object should live no longer than the import.
 */
#include "plugin/aids/CmdLoadAutoPDat.h"

#include <cmath>
#include <cstdlib>

#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"

CCmdLoadAutoPDat::CCmdLoadAutoPDat() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* table = nullptr;
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  // On failure the pointer stays null; records are still parsed, but AddRecord discards their
  // entities.
  if (table->getAt(ACDB_MODEL_SPACE, m_pModelSpace, AcDb::kForWrite) != Acad::eOk) m_pModelSpace = nullptr;
  table->close();
}

CCmdLoadAutoPDat::~CCmdLoadAutoPDat() {
  if (m_pModelSpace != nullptr) m_pModelSpace->close();
}

void CCmdLoadAutoPDat::RunCommand() {
  CFileDialog file(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "AutoP File (*.dat)|*.dat|All Files (*.*)|*.*||");
  if (file.DoModal() != IDOK) return;
  LoadFile(file.GetPathName());
}

bool CCmdLoadAutoPDat::LoadFile(LPCTSTR path) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) {
    CString text;
    text.Format(g_pLangStrings->m_strErrOpen3BFile, path);
    AfxMessageBox(text);
    return false;
  }
  CString line;
  // Line numbers start at 1 and include blank lines, which ParseRecord rejects and which therefore
  // raise the question too.
  for (int number = 1; file.ReadString(line); ++number) {
    if (AddRecord(line)) continue;
    CString question;
    question.Format(g_pLangStrings->m_strErrTextLine, number, (LPCTSTR)line);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONSTOP) == IDNO) break;
  }
  file.Close();
  // Also true when the user stopped at a bad line; entities added before it stay in the drawing.
  return true;
}

BOOL CCmdLoadAutoPDat::AddRecord(const CString& line) {
  if (!ParseRecord(line)) return FALSE;
  AcDbEntity* entity = nullptr;
  if (m_nType == 0) {
    entity = new AcDbLine(AcGePoint3d(m_doX1, m_doY1, 0), AcGePoint3d(m_doX2, m_doY2, 0));
  } else if (m_nType == 2) {
    entity = new AcDbCircle(AcGePoint3d(m_doXc, m_doYc, 0), AcGeVector3d(0, 0, 1), m_doR);
  } else {
    // The start and end may lie at slightly different distances from the centre, so the radius is
    // their mean: 10 and 10.2 give 10.1.
    const double r = (std::hypot(m_doX1 - m_doXc, m_doY1 - m_doYc) + std::hypot(m_doX2 - m_doXc, m_doY2 - m_doYc)) / 2;
    const double a1 = std::atan2(m_doY1 - m_doYc, m_doX1 - m_doXc);
    const double a2 = std::atan2(m_doY2 - m_doYc, m_doX2 - m_doXc);
    const AcGePoint3d c(m_doXc, m_doYc, 0);
    // AcDbArc runs counterclockwise from its first angle to its second, so a clockwise arc swaps
    // them: from 90° to 0° clockwise is stored as 0° to 90°.
    entity = m_bClockwise ? new AcDbArc(c, r, a2, a1) : new AcDbArc(c, r, a1, a2);
  }
  // An entity the drawing cannot hold (an arc's radius beyond its range) is a bad record.
  if (!kesEntityOutOfRange(entity).empty()) {
    delete entity;
    return FALSE;
  }
  if (m_pModelSpace == nullptr || m_pModelSpace->appendAcDbEntity(entity) != Acad::eOk) {
    delete entity;
    return TRUE;  // the record was good; the drawing refused it
  }
  // Once appended, the entity belongs to the drawing and is closed; the failure paths above still
  // own it and delete it.
  entity->close();
  return TRUE;
}

BOOL CCmdLoadAutoPDat::ParseRecord(const CString& line) {
  CString text = line;
  text.Trim();
  if (text.IsEmpty()) return FALSE;
  const char kind = text[0];
  // The first letter alone decides the kind; whatever stands between it and the '=' is ignored, so
  // "L12=0,0,10,5" is a line.
  const int eq = text.Find('=', 1);
  if (eq < 0) return FALSE;
  CString values = text.Mid(eq + 1);
  values.TrimLeft();
  switch (kind) {
    case 'L':
    case 'l': m_nType = 0; return ParseLine(values);
    case 'A':
    case 'a': m_nType = 1; return ParseArc(values);
    case 'C':
    case 'c': m_nType = 2; return ParseCircle(values);
    default: return FALSE;
  }
}

bool CCmdLoadAutoPDat::ParseNumbers(const CString& values, int count, double out[], CString* tail) {
  int at = 0;
  for (int k = 0; k + 1 < count; ++k) {
    const int comma = values.Find(',', at);
    if (comma < 0) return false;
    CString number = values.Mid(at, comma - at);
    number.Trim();
    if (number.IsEmpty()) return false;
    out[k] = std::atof(number);
    if (!kesInDrawingRange(out[k])) return false;  // an overflow or a number the drawing cannot hold
    at = comma + 1;
    while (at < values.GetLength() && values[at] == ',') ++at;  // ",," is one separator
  }
  const CString last = values.Mid(at);
  // atof stops at the first character that is no part of a number, so an arc's last field "10,N"
  // still gives 10.
  out[count - 1] = std::atof(last);
  if (tail) *tail = last;
  return kesInDrawingRange(out[count - 1]);
}

BOOL CCmdLoadAutoPDat::ParseLine(const CString& values) {
  double v[4];
  if (!ParseNumbers(values, 4, v, nullptr)) return FALSE;
  m_doX1 = v[0], m_doY1 = v[1], m_doX2 = v[2], m_doY2 = v[3];
  return TRUE;
}

BOOL CCmdLoadAutoPDat::ParseCircle(const CString& values) {
  double v[3];
  if (!ParseNumbers(values, 3, v, nullptr)) return FALSE;
  m_doXc = v[0], m_doYc = v[1], m_doR = v[2];
  return TRUE;
}

BOOL CCmdLoadAutoPDat::ParseArc(const CString& values) {
  double v[6];
  CString tail;
  if (!ParseNumbers(values, 6, v, &tail)) return FALSE;
  CString rest = values;
  rest.TrimRight();
  // The record's last character gives the direction: N is counterclockwise, S clockwise, and
  // anything else makes the record invalid. In "A1=0,0,10,0,0,10,N" the centre comes first, then
  // the start (10, 0) and the end (0, 10).
  const char dir = rest.IsEmpty() ? '\0' : rest[rest.GetLength() - 1];
  if (dir == 'N' || dir == 'n') m_bClockwise = FALSE;
  else if (dir == 'S' || dir == 's') m_bClockwise = TRUE;
  else return FALSE;
  m_doXc = v[0], m_doYc = v[1], m_doX1 = v[2], m_doY1 = v[3], m_doX2 = v[4], m_doY2 = v[5];
  return TRUE;
}

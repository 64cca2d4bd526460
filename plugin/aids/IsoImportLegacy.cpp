// The older line-oriented loader of ISO programs (reached by no command) and its option dialog.
#include <cmath>
#include <cstdlib>

#include "platform/cad/ed/ed.h"
#include "plugin/aids/IsoImport.h"
#include "plugin/core/LangTemplate.h"

namespace {

// The number of a word such as X10 (its address letter dropped).
double WordValue(const CString& word) {
  CString w = word;
  // One leading capital is cut off, so X-2.5 gives -2.5; a word without a letter is read whole,
  // and atof turns text that is no number into 0.
  if (!w.IsEmpty() && w[0] >= 'A' && w[0] <= 'Z') w = w.Mid(1);
  return std::atof(w);
}

// The line in capitals without blanks and commas.
CString CleanLine(const CString& line) {
  CString text = line;
  // Capitals come first because the word splitter and the code comparisons look for capital
  // letters only.
  text.MakeUpper();
  text.Remove(' ');
  text.Remove(',');
  return text;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDlgLoadIso, CDialog)
BEGIN_MESSAGE_MAP(CDlgLoadIso, CDialog)
  ON_BN_CLICKED(357, OnSelectFile)
END_MESSAGE_MAP()

CDlgLoadIso::CDlgLoadIso(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // The templates must be registered before DoModal looks for them; a second dialog finds them and
  // skips this.
  if (kes::ui::FindDialogTemplate(nIDTemplate) == nullptr) RegisterDlgTemplates_LoadIso();
}

void CDlgLoadIso::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, 1039, m_strFile);
  // DDX_Radio takes the first button of a group and exchanges the index of the chosen one, so 350
  // and 352 are reached through 349 and 351.
  DDX_Radio(pDX, 349, m_nUnit);
  DDX_Radio(pDX, 351, m_nCoord);
}

void CDlgLoadIso::OnSelectFile() {}

void CCmdLoadIsoLegacy::RunCommand() {
  CDlgCmdLoadIso dlg(ChooseTemplate(228, 250, 279));
  if (dlg.DoModal() != IDOK) return;
  // The dialog gives radio indexes, with 0 for millimetres and 0 for absolute, so the two tests
  // run opposite ways.
  m_bUnitMM = dlg.m_nUnit == 0;
  m_bRelative = dlg.m_nCoord != 0;
  acutPrintf("\n");
  CFileDialog file(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Vosk File (*.iso)|*.iso|All Files (*.*)|*.*||");
  if (file.DoModal() != IDOK) return;
  m_strFile = file.GetPathName();
  LoadFile();
}

// "N10 G01 X10 Y20" becomes N00, G01, X10, Y20 and returns 4. The fixed N00 stands in for the line
// number, so the code is at index 1 whether or not the line had one.
int CCmdLoadIsoLegacy::SplitWords(const CString& line, CStringArray& words) {
  CString text = CleanLine(line);
  // Drop the line number: everything in front of the first G after the first character (or,
  // without one, in front of the first M).
  int cut = text.Find('G', 1);
  if (cut < 0) cut = text.Find('M', 1);
  // TrimLeft strips a set of characters, not a prefix: for N10G01X10 the set is N, 1 and 0, and it
  // stops at the G.
  if (cut > 0) text.TrimLeft(text.Left(cut));
  CString spaced;
  for (int k = 0; k < text.GetLength(); ++k) {
    const char c = text[k];
    // A blank goes in front of each address letter but the first character; the loop further down
    // cuts the words at these blanks.
    if (k > 0 && CString("GMXYIJ").Find(c) >= 0) spaced += ' ';
    spaced += c;
  }
  words.RemoveAll();
  words.Add("N00");
  CString word;
  auto flush = [&](bool last) {
    if (word.IsEmpty()) return;
    bool seen = false;
    // Only the last word is compared with those already stored and dropped when it repeats one;
    // repeats in the middle of a line stay and count.
    if (last)
      for (INT_PTR k = 0; k < words.GetSize() && !seen; ++k) seen = words[k] == word;
    if (!seen) words.Add(word);
    word.Empty();
  };
  int k = 0;
  // A semicolon ends the program text, so what follows it adds no words.
  for (; k < spaced.GetLength() && spaced[k] != ';'; ++k) {
    const char c = spaced[k];
    if (c == ' ' || c == '\r' || c == '\n') flush(false);
    else word += c;
  }
  flush(true);
  return static_cast<int>(words.GetSize());
}

BOOL CCmdLoadIsoLegacy::LoadFile() {
  CStdioFile file;
  CFileException error;
  if (!file.Open(m_strFile, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &error)) {
    char message[256] = "";
    error.GetErrorMessage(message, sizeof message);
    acutPrintf("Couldn't open source file:%s", message);
    return FALSE;
  }
  // Reuses the import's builders: same units, modes, tolerance and labels.
  CCmdLoadIso builder;
  builder.m_bUnitMM = m_bUnitMM != FALSE;
  builder.m_bRelative = m_bRelative != FALSE;
  CString errorText;
  CStringArray words;
  int number = 0;
  // The first bad line ends the loop through errorText; entities drawn by earlier lines stay in
  // the drawing.
  while (errorText.IsEmpty() && file.ReadString(m_strLine)) {
    ++number;
    acutPrintf("\n%s", (LPCTSTR)m_strLine);
    OutputDebugString(m_strLine);
    const int n = SplitWords(m_strLine, words);
    // With N00 alone the line held no word of its own, so a blank line also stops the load as an
    // error.
    if (n < 2) {
      errorText.Format("Err of line %d:%s", number, (LPCTSTR)CleanLine(m_strLine));
      break;
    }
    const CString& code = words[1];
    double v[4] = {0, 0, 0, 0};
    const int need = code == "G92" ? 4 : (code == "G00" || code == "G01") ? 4 : (code == "G02" || code == "G03") ? 6 : 0;
    if (need == 0) continue;
    if ((code == "G92" && n < 4) || (code != "G92" && n != need)) {
      errorText.Format("Err of line %d:%s", number, (LPCTSTR)CleanLine(m_strLine));
      break;
    }
    // Values are taken by their place in the line, not by their letter, so the order X, Y, I, J is
    // a precondition.
    for (int k = 0; k + 2 < need && k < 4; ++k) v[k] = WordValue(words[k + 2]);
    builder.m_strSourceLine = m_strLine;
    // G92 sets the current point and draws nothing. The point stays in the program's own units, as
    // the unit flag goes to the builder with each call.
    if (code == "G92") {
      builder.m_doCurX = v[0];
      builder.m_doCurY = v[1];
      continue;
    }
    const double x0 = builder.m_doCurX, y0 = builder.m_doCurY;
    if (code == "G00" || code == "G01") builder.AddLine(x0, y0, v[0], v[1], builder.m_bRelative, builder.m_bUnitMM);
    else if (code == "G02") builder.AddArcCW(x0, y0, v[0], v[1], v[2], v[3], builder.m_bRelative, builder.m_bUnitMM);
    else builder.AddArcCCW(x0, y0, v[0], v[1], v[2], v[3], builder.m_bRelative, builder.m_bUnitMM);
    // An entity beyond the drawing's range (an overflowed number in it) is refused: a bad line.
    if (!builder.m_strRefused.IsEmpty()) {
      errorText.Format("Err of line %d:%s", number, (LPCTSTR)builder.m_strRefused);
      break;
    }
    // The current point moves only after the entity was accepted. From (5, 5), X10 Y0 leads to
    // (15, 5) when relative and to (10, 0) when absolute.
    if (builder.m_bRelative) {
      builder.m_doCurX += v[0];
      builder.m_doCurY += v[1];
    } else {
      builder.m_doCurX = v[0];
      builder.m_doCurY = v[1];
    }
  }
  file.Close();
  if (!errorText.IsEmpty()) {
    acutPrintf("%s", (LPCTSTR)errorText);
    return FALSE;
  }
  return TRUE;
}

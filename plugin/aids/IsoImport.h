// Import of wire-cut programs in ISO code (G code): every linear move becomes a line, every
// circular move an arc or a full circle, on layer "Brennic" in model space, each labelled with
// the statement of the program line it came from (application data "idx_0").
#pragma once
#include <utility>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

// Options of the import: coordinates absolute or relative, numbers in mm or µm.
class CDlgCmdLoadIso : public CDialog {
  DECLARE_DYNAMIC(CDlgCmdLoadIso)
 public:
  explicit CDlgCmdLoadIso(UINT nIDTemplate, CWnd* pParent = nullptr);
  int m_nCoord = 0;  // 0 absolute, 1 relative
  int m_nUnit = 0;   // 0 mm, 1 µm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};

class CCmdLoadIso {
 public:
  CCmdLoadIso();
  ~CCmdLoadIso() = default;

  void RunCommand();
  // At least one line in five of the first eleven mentions G, M, N or H (an empty file passes).
  bool IsGCodeFile(LPCTSTR path);
  // Reads and interprets the file; a file that cannot be opened draws nothing. A file that draws
  // nothing is told on the command line and fails a script run. A number beyond the drawing's
  // range (or no number at all, as an overflow) stops the import at its line, told with the
  // line's number; what was drawn before stays, and a script run fails.
  void LoadFile(LPCTSTR path);
  // Splits a line (in capitals) into its statements, each from one G or M to the next; returns
  // how many there are (all of them: a line is not limited in its statements).
  int SplitStatement(const CString& line, CStringArray& out);
  // The statements of a line as [begin, end) positions, found without copying the line.
  static void StatementSpans(const CString& line, std::vector<std::pair<int, int>>& spans);
  // 2 when text was split into first and rest, 1 when it is one statement.
  int SplitAt(const CString& text, CString& first, CString& rest);
  // Interprets one statement; one whose numbers or whose entity would lie beyond the drawing's
  // range draws nothing and sets m_strRefused.
  void DoStatement(const CString& statement);
  // Reads count (2 or 4) numbers behind position from, by the positions of the address letters.
  // False when the statement holds fewer address letters than that.
  bool ParseValues(const CString& statement, int from, int count, double values[]);
  // The next capital A-Z at or after from: its position, or -1 (and an empty letter).
  void ScanToLetter(const CString& text, int from, CString& letter, int& position);
  void AddLine(double x0, double y0, double x1, double y1, bool relative, bool millimetre);
  void AddArcCW(double x0, double y0, double x1, double y1, double i, double j, bool relative, bool millimetre);
  void AddArcCCW(double x0, double y0, double x1, double y1, double i, double j, bool relative, bool millimetre);
  // Puts a new entity on layer "Brennic" (made when missing), labels it with the current
  // statement as it stands in the source line, appends it to model space and closes it. Nothing
  // for a null entity; an entity beyond the drawing's range is deleted and refused.
  void AppendToModelSpace(AcDbEntity* entity);
  // Shows how a fixed line splits (a check of the splitter).
  void TestSplit();

  bool m_bUnitMM = true;
  bool m_bRelative = false;
  double m_doCurX = 0.0;
  double m_doCurY = 0.0;
  CString m_strSourceLine;  // the label of what is drawn: the statement being interpreted, as read
                            // (the first of a line with what stands in front of it)
  int m_nAppended = 0;      // entities drawn by this run of LoadFile
  CString m_strRefused;     // why the last statement was refused ("" when it was not)

 private:
  void AddArc(double x0, double y0, double x1, double y1, double i, double j, bool relative, bool millimetre,
              bool clockwise);
};

// The older line-oriented loader, reached by no command.
class CCmdLoadIsoLegacy {
 public:
  void RunCommand();
  BOOL LoadFile();
  // Cuts a line into words ("N00" first); returns the number of words.
  int SplitWords(const CString& line, CStringArray& words);

  CString m_strFile;
  CString m_strLine;
  BOOL m_bUnitMM = TRUE;
  BOOL m_bRelative = FALSE;
};

// The option dialog of the older loader, opened by nothing.
class CDlgLoadIso : public CDialog {
  DECLARE_DYNAMIC(CDlgLoadIso)
 public:
  explicit CDlgLoadIso(UINT nIDTemplate, CWnd* pParent = nullptr);
  CString m_strFile;
  int m_nUnit = 0;
  int m_nCoord = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSelectFile();
  DECLARE_MESSAGE_MAP()
};

void RegisterDlgTemplates_LoadIso();
// The registered application of the program-line labels.
constexpr char kIsoLabelApp[] = "idx_0";
// Attaches the program line to the entity as application data "idx_0".
void SetIsoLabel(AcDbEntity* entity, const CString& sourceLine);
// Puts the entity on layer "Brennic" (made with colour 1 when the working drawing has none),
// appends it to model space and closes it; deletes it when it cannot be appended.
bool AppendOnBrennicLayer(AcDbEntity* entity);

// C3BLine: the 3B program import (VoskLoad3B). Every accepted program line becomes a line or an
// arc in model space on layer "Brennic", drawn from the drawing's origin on, labelled with its
// program line (application data "idx_0").
#pragma once
#include <string>

#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/taskio/ThreeBLine.h"

class C3BLine {
 public:
  C3BLine();
  ~C3BLine();
  C3BLine(const C3BLine&) = delete;
  C3BLine& operator=(const C3BLine&) = delete;

  // The command: the open-file dialog, then the reading.
  void Load3BFile();
  // Reads and draws the file; false when it cannot be opened or the user stops at an invalid line.
  // A file that draws nothing (no 3B program) is told on the command line and fails a script run.
  bool Read3BFile();
  // Interprets the line (normalised) and draws its segment; false when it is invalid.
  bool ParseLine(const std::string& text);

  CString m_strFile;
  std::string m_strLine;      // the line being interpreted
  double m_doX, m_doY;        // current point, mm
  C3BParsed m_parsed;         // the values of the last valid line
  int m_nLineCount;           // lines handed to the parser in this run
  int m_nDrawn = 0;           // segments drawn in this run

 private:
  bool DrawSegment(const C3BSegment& seg);
  void AttachLineText(AcDbEntity* ent) const;
  static bool AppendSegment(AcDbEntity* ent);
};

// Import of AutoP geometry files (.dat): one record per line, L= a line, A= an arc, C= a circle,
// drawn into model space on the current layer.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"

class CCmdLoadAutoPDat {
 public:
  // Opens model space for writing for the life of the object.
  CCmdLoadAutoPDat();
  ~CCmdLoadAutoPDat();
  CCmdLoadAutoPDat(const CCmdLoadAutoPDat&) = delete;
  CCmdLoadAutoPDat& operator=(const CCmdLoadAutoPDat&) = delete;

  void RunCommand();
  // Reads the file line by line; a bad line asks whether to go on. False when it cannot be opened.
  bool LoadFile(LPCTSTR path);
  // Parses one line and appends its entity; FALSE when the record is invalid (a number, or the
  // entity, beyond the drawing's range included).
  BOOL AddRecord(const CString& line);
  BOOL ParseRecord(const CString& line);
  BOOL ParseLine(const CString& values);
  BOOL ParseArc(const CString& values);
  BOOL ParseCircle(const CString& values);

  int m_nType = 0;  // 0 line, 1 arc, 2 circle
  double m_doX1 = 0, m_doY1 = 0;
  double m_doX2 = 0, m_doY2 = 0;
  double m_doXc = 0, m_doYc = 0;
  double m_doR = 0;
  BOOL m_bClockwise = FALSE;
  AcDbBlockTableRecord* m_pModelSpace = nullptr;

 private:
  // The first count numbers of a comma-separated list; false when a separator is missing or a
  // number lies beyond the drawing's range (an overflow included).
  static bool ParseNumbers(const CString& values, int count, double out[], CString* tail);
};

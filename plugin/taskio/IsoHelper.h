// ISO (G-code) line formatters and the ISO lines of one pass.
#pragma once
#include "platform/mfc/mfc.h"
#include "plugin/path/AcDbTrack.h"

// Module-wide factor on every printed ISO coordinate (millimetres x 1000 x factor); 1.0 at load,
// and the send commands set it to 1.0 before they run.
extern double g_doIsoScale;

// Formatters of the ISO lines; each returns the line with its "\n". Coordinates in millimetres.
class CIsoHelper {
 public:
  CIsoHelper() = default;
  virtual ~CIsoHelper() = default;

  CString M00(int n);
  CString M02(int n);
  CString M84(int n);
  CString M85(int n);
  CString G01(int n, double x, double y);
  CString G02(int n, double x, double y, double i, double j);
  CString G03(int n, double x, double y, double i, double j);
  CString G40(int n);
  CString G41(int n, int d);
  CString G42(int n, int d);
};

// The ISO lines of one pass relative to the origin; every line takes the number, which then
// grows by one. Head and tail write nothing.
void WriteIso(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY);
void WriteIsoHead(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY);
void WriteIsoTail(CAcDbTrack& track, CStdioFile& file, int& number, double originX, double originY);

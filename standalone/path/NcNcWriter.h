// CNcNcWriter: turns the task list into an ISO code program text, one numbered line per code
// block with the words of an ISO template; coordinates in micrometres.
#pragma once
#include "standalone/model/AcGeSegment2d.h"
#include "standalone/path/NcTaskList.h"

class CAcGePath2d;

// Largest number of paths one program takes.
constexpr int kNcMaxPaths = 100000;
// Two path ends closer than this (drawing units) need no link move.
constexpr double kNcLinkTolerance = 0.1;
// Smallest compensation value that WriteProgram writes a compensation line for.
constexpr double kNcMinCompensation = 3.0;

// Most digits after the point a coordinate is written with.
constexpr int kNcMaxDecimals = 15;

// Micrometres rounded half away from zero, held within the range of the result (no number: 0).
long long NcRoundHalfAway(double v);

class CNcNcWriter : public CNcTaskList {
public:
  CNcNcWriter() = default;
  ~CNcNcWriter() override;

  // WriteProgram when a template is set, else 0.
  int WriteOutput(CArchive& ar) override;
  // The program of the listed paths with their links; 0 for an empty list and, after its
  // message, for more than kNcMaxPaths paths.
  int WriteProgram(CArchive& ar) override;
  // Two further program bodies: pauses and a rapid line between paths, or cutting links inside
  // one path start and end bracket.
  int WriteProgramPaused(CArchive& ar) override;
  int WriteProgramLinked(CArchive& ar) override;

  // The program start line as it stands; the block counter starts at the template's first number.
  virtual int WriteProgramStart(CArchive& ar);
  virtual int WriteProgramEnd(CArchive& ar);
  // The absolute-code line, then the set-origin line with the origin.
  virtual int WriteOriginLines(CArchive& ar);
  virtual int WriteEnd(CArchive& ar);
  virtual int WritePause(CArchive& ar);
  virtual CString MakeT1Line();
  virtual int WriteT1Line(CArchive& ar);
  virtual CString MakeT2Line();
  virtual int WriteT2Line(CArchive& ar);
  virtual CString MakePathStartLine();
  virtual int WritePathStartLine(CArchive& ar);
  virtual CString MakePathEndLine();
  virtual int WritePathEndLine(CArchive& ar);
  // "N0001 G41 D5" for side 1 or 2 (no end-of-block text), else empty and no block number used.
  virtual CString MakeCompensationLine(int side, double value);
  // Only for value >= kNcMinCompensation and side 1 or 2; sets the compensation flag.
  virtual int WriteCompensationLine(CArchive& ar, int side, double value);
  virtual CString MakeCompensationOffLine();
  // The compensation-off line when the flag is set; clears it.
  virtual int WriteCompensationOff(CArchive& ar);
  // A cut or arc line to the segment's end unless a straight move stays in place (after rounding);
  // the end becomes the current point.
  virtual int WriteMove(CArchive& ar, const CAcGeSegment2d& seg);
  virtual CString MakeRapidLine(const CAcGeSegment2d& seg);
  virtual CString MakeFeedLine(int f);
  virtual CString MakeCutLine(const CAcGeSegment2d& seg);
  virtual CString MakeArcLine(const CAcGeSegment2d& seg);

protected:
  // The block number, after which the counter grows by the template's increment.
  CString BlockNumber();
  // Block number, a space, the code, the end-of-block text.
  CString CodeLine(const CString& code);
  // The line and CR LF.
  int WriteLine(CArchive& ar, const CString& line);
  // " X.. Y.." of a point relative to the reference point.
  CString Coordinates(double x, double y) const;
  // Number format of the coordinates: the template's decimals or two.
  CString DecimalFormat() const;
  // The first segment record of a path (its start point) in micrometres; false without one.
  bool StartRecord(CAcGePath2d& path, CAcGeSegment2d& seg) const;
  // The start of a program body: false for an empty list or without a template; else the paths
  // in list order, the compensation flag cleared, the origin and the current point at the first
  // path's start.
  bool BeginBody(CArray<CAcDbPath*, CAcDbPath*>& paths);
  // Moves, compensation and the closing move of one path. With bAlways the compensation line is
  // written whenever it is not empty and a closed contour always gets its closing cut line.
  void WritePathBody(CArchive& ar, CAcDbPath& path, bool bAlways);
};

// CNcTrack4Axis: one cutting pass of a taper path: node records holding where the wire crosses
// the upper and the lower plane, the pass's process record and the machine geometry that turns
// each node into the four axes X, Y, U, V. It draws, picks and files itself and writes its pass
// header and 52-byte XYUV move records into the task file.
#pragma once
#include <cstddef>
#include <vector>

#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"
#include "standalone/path/NcTaskRecords.h"

class CNcLineCallback;
class CNcViewport;

#pragma pack(push, 1)
struct CNcTrack4AxisNode {
  double m_doUpperX = 0.0;
  double m_doUpperY = 0.0;
  double m_doUpperZ = 0.0;  // zero
  double m_doLowerX = 0.0;
  double m_doLowerY = 0.0;
  double m_doZero[5] = {};
  BYTE m_byReserved[32] = {};
};
#pragma pack(pop)
static_assert(sizeof(CNcTrack4AxisNode) == 112);
static_assert(offsetof(CNcTrack4AxisNode, m_doLowerX) == 24);
static_assert(offsetof(CNcTrack4AxisNode, m_doZero) == 40);
static_assert(offsetof(CNcTrack4AxisNode, m_byReserved) == 80);

typedef CTypedPtrList<CPtrList, CNcTrack4AxisNode*> CNcTrack4AxisNodeList;

// Receives the line pairs of a 3D picture: a colour, then lines in it.
class CNcGLLineSink {
public:
  virtual ~CNcGLLineSink() = default;
  virtual void Color(double r, double g, double b) = 0;
  virtual void Line(double x1, double y1, double z1, double x2, double y2, double z2) = 0;
  // Lines drawn until StippleOff follow the pattern, each bit repeated factor times.
  virtual void LineStipple(int /*factor*/, WORD /*pattern*/) {}
  virtual void StippleOff() {}
};

// Heights below this are no workpiece: the conversion divides by h and by sin |A|.
constexpr double kNcTaperMinHeight = 0.001;
// Two nodes whose upper and lower points each move less than this (squared) are one record.
constexpr double kNcTaperSameNodeSqrd = 0.001;
// A node so near the last record is written all the same where the move from that record to the
// node after it would pass farther than this from it (or from a node left out before it).
constexpr double kNcTaperKeepOffChord = 0.001;

class CNcTrack4Axis {
public:
  CNcTrack4Axis();
  // Copies the geometry, the pass record and every node; header record and last-pass flag 0.
  CNcTrack4Axis(const CNcTrack4Axis& o);
  CNcTrack4Axis& operator=(const CNcTrack4Axis&) = delete;
  virtual ~CNcTrack4Axis();

  CNcTrack4Axis* Clone() const { return new CNcTrack4Axis(*this); }

  // Appends a node with these two points.
  void AddNode(double ux, double uy, double lx, double ly);
  int GetNodeCount() const { return static_cast<int>(m_nodes.GetCount()); }
  void RemoveAllNodes();

  // Adds (dx, dy) to every upper and (du, dv) to every lower point.
  void Translate(double dx, double dy, double du, double dv);
  // With a swinging guide (machine type other than 0), adds nodes where the guide error changes
  // quickly (common/taskio's refinement, at most 2^16 per span). 0 (nodes unchanged) for a
  // workpiece height below kNcTaperMinHeight.
  int RefineForGuideWheels();
  // Guide error of a node for this pass's h and R1.
  double GuideError(const CNcTrack4AxisNode& node) const;

  // H1, H2, h, R1, R2, machine type, pass record, node count, nodes. Loading appends; a count
  // the data cannot hold ends in the archive's error.
  void Serialize(CArchive& ar);
  // Lower then upper polyline in solid red.
  void Draw(CNcViewport* pViewport);
  // Lower polyline at z 0 in red, upper at z h in dark red.
  void DrawGL(CNcGLLineSink& sink) const;
  // Within 3 pixels of a line of either polyline, in the current document's viewport.
  int IsPointOn(const CAcGePoint2d& pt);
  int IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp) const;
  // Smallest distance to a line of either polyline; 0 (d unchanged) for fewer than 2 nodes.
  int GetDistanceTo(double x, double y, double& d) const;
  // Lines of the lower, then of the upper polyline.
  void EnumLines(CNcLineCallback& callback, void* a, void* b) const;

  // The 512-byte pass header; the counter's value becomes the header record number.
  void WriteTaskHeader(CArchive& ar, int& counter);
  // One 52-byte record per node of RecordNodes(); the
  // last record written carries the last-pass and pause marks. 0, writing nothing, for a height
  // below kNcTaperMinHeight or a node that converts to no finite axes.
  int WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy);
  // The nodes the task writes a record for, the first node (where the records start) aside: each
  // that moved kNcTaperSameNodeSqrd's root from the last one written at either face, or that the
  // move from that record on to the next node would pass farther than kNcTaperKeepOffChord; and the
  // last node where the pass would otherwise write no record beyond its cut's start, or stop
  // farther than kNcTaperKeepOffChord short of it (in place of the last record where the move on
  // passes over it).
  std::vector<const CNcTrack4AxisNode*> RecordNodes() const;
  // Leaves the pass its first node and those the task writes records for: the wire as it is sent.
  void KeepRecordNodes();

  CNcTrack4AxisNodeList m_nodes;  // owned, in cutting order
  CTrackParam m_param;
  double m_doH1;
  double m_doH2;
  double m_doh;
  double m_doR1;
  double m_doR2;
  INT m_nMachineType;
  INT m_nHeaderRecord;  // set by WriteTaskHeader
  INT m_bLastPass;      // 1 on the last pass of its path

private:
  template <class Visit>
  void ForEachLine(Visit&& visit) const;
};

// Bytes 0..47 of a move record from one node of a pass with the task origin (ox, oy); bytes 48..51
// are the caller's. 0 (out unchanged) when the pass has no workpiece height or the axes are not
// finite.
int ConvertPairToXYUV(const CNcTrack4Axis& pass, tagTaskMoveXYUV& out, const CNcTrack4AxisNode& node, double ox,
                      double oy);

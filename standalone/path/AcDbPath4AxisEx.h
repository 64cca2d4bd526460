// CAcDbPath4AxisEx: the stand-alone program's 4-axis taper path. It holds the matched upper and
// lower contour points (taper nodes), the process group of the cut with its seven pass records,
// the machine geometry of the wire guides, the lead-in points and the generated taper passes. It
// draws and picks itself, is filed in the document, writes its passes into the 4-axis task file
// and draws itself in 3D. It has no curve.
#pragma once
#include <cstddef>

#include "standalone/model/AcDbEntity.h"
#include "standalone/path/NcTaperContour.h"
#include "standalone/path/NcTrack4Axis.h"

struct CTaperDefaults;

constexpr int kNcTaperPasses = 7;

// The filed process group and machine values.
#pragma pack(push, 1)
struct tagNcPath4AxisExRecord {
  INT m_nVersion;  // 2; ignored when loading
  BYTE m_byReserved4[4];
  double m_doReserved1[13];
  double m_zd_doH1;
  double m_zd_doH2;
  double m_zd_doh;
  double m_zd_doR1;
  double m_zd_doR2;
  double m_zd_doAngle;
  INT m_zd_n4AxisType;
  INT m_GY_nTimes;
  INT m_GY_bPauseBeforeTaiJie;
  INT m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  BYTE m_byReserved188[4];
  double m_GY_doOffset;
  double m_doLeadInLower[2];
  double m_doLeadInUpper[2];
  double m_doReserved2[4];
  INT m_GY_bIsNeiKong;
  INT m_zd_nMachineType;
  BYTE m_byReserved272[248];
  BYTE m_byTrackParam[kNcTaperPasses][sizeof(CTrackParam)];
  BYTE m_byReserved4062[2];
};
#pragma pack(pop)
static_assert(sizeof(tagNcPath4AxisExRecord) == 4064);
static_assert(offsetof(tagNcPath4AxisExRecord, m_doReserved1) == 8);
static_assert(offsetof(tagNcPath4AxisExRecord, m_zd_doH1) == 112);
static_assert(offsetof(tagNcPath4AxisExRecord, m_zd_n4AxisType) == 160);
static_assert(offsetof(tagNcPath4AxisExRecord, m_GY_nTimes) == 164);
static_assert(offsetof(tagNcPath4AxisExRecord, m_GY_doTaiJie) == 176);
static_assert(offsetof(tagNcPath4AxisExRecord, m_GY_nOffsetType) == 184);
static_assert(offsetof(tagNcPath4AxisExRecord, m_GY_doOffset) == 192);
static_assert(offsetof(tagNcPath4AxisExRecord, m_doLeadInLower) == 200);
static_assert(offsetof(tagNcPath4AxisExRecord, m_GY_bIsNeiKong) == 264);
static_assert(offsetof(tagNcPath4AxisExRecord, m_zd_nMachineType) == 268);
static_assert(offsetof(tagNcPath4AxisExRecord, m_byTrackParam) == 520);
static_assert(offsetof(tagNcPath4AxisExRecord, m_byReserved4062) == 4062);

typedef CTypedPtrList<CPtrList, tagNcTaperPointPair*> CNcTaperPairList;
typedef CTypedPtrList<CPtrList, CNcTrack4Axis*> CNcTrack4AxisList;

class CAcDbPath4AxisEx : public CAcDbCurve {
  DECLARE_SERIAL(CAcDbPath4AxisEx)
public:
  CAcDbPath4AxisEx();
  // Every filed member, a copy of every taper node and of every pass; the boss-on-top switch is
  // not copied.
  CAcDbPath4AxisEx(const CAcDbPath4AxisEx& o);
  CAcDbPath4AxisEx& operator=(const CAcDbPath4AxisEx&) = delete;
  ~CAcDbPath4AxisEx() override;

  // The entity header, the 4064-byte record, the taper nodes, the passes. Counts beyond the data
  // end in the archive's error with nothing half-read left behind.
  void Serialize(CArchive& ar) override;
  // Taper paths are not exported.
  void WriteDxf(CStdioFile* pFile) override;
  CAcDbEntity* Clone() const override;
  // Nothing while highlighted (the view then uses Draw), else Draw.
  void DrawCached(CNcViewport* pViewport) override;
  // Wire lines in olive, the two contours in green, then every pass.
  void Draw(CNcViewport* pViewport) override;
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  BOOL IsPointOn(const CAcGePoint2d& pt) override;
  CAcGeCurve2d* GetGeCurve() override { return nullptr; }
  // The lower point of the first node of the first pass; 0 without one.
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  // The wire and contour lines, then the lines of every pass.
  virtual void EnumLines(CNcLineCallback& callback, void* a, void* b);

  // The 3-pixel hit test against the given viewport.
  BOOL IsPointOnInView(const CAcGePoint2d& pt, const CNcViewport& vp);
  // Wire lines stippled, the contours at z 0 and z |h|, then every pass.
  void DrawGL(CNcGLLineSink& sink) const;

  // Deletes every taper node and every pass.
  void ClearAll();
  // Appends a heap pair or pass, which the path owns from then on.
  void AddNode(tagNcTaperPointPair* pNode) { m_nodes.AddTail(pNode); }
  void AddPass(CNcTrack4Axis* pPass) { m_passes.AddTail(pPass); }
  int GetNodeCount() const { return static_cast<int>(m_nodes.GetCount()); }
  // The taper nodes in cutting order.
  const CNcTaperPairList& GetNodes() const { return m_nodes; }
  int GetPassCount() const { return static_cast<int>(m_passes.GetCount()); }
  // Null when i is not a pass index.
  CNcTrack4Axis* GetPass(int i) const;

  // The pass headers of every pass; the last pass gets the last-pass flag.
  void WriteTaskHeaders(CArchive& ar, int& counter);
  // The move records of every pass relative to (ox, oy); 0 when a pass could not be converted.
  int WriteTaskSegments(CArchive& ar, int& counter, double ox, double oy);
  // The one record that brings the wire to the lead-in points; 0, writing nothing, for a
  // workpiece height below kNcTaperMinHeight (the guide axes divide by it) or axes that are not
  // finite.
  int WriteTaskLeadIn(CArchive& ar, int& counter, double ox, double oy);

  // [DefaultHFParam4Axis] of the program's VoskArx.INI (the settings object's file), or of the
  // given file, into and from this path; pass records the file lacks are reset.
  BOOL ReadDefaultHFParam4Axis();
  void WriteDefaultHFParam4Axis();
  BOOL ReadDefaultHFParam4Axis(LPCTSTR file);
  void WriteDefaultHFParam4Axis(LPCTSTR file);

  double m_doReserved1[13];
  CAcGePoint2d m_ptLeadInLower;  // where the wire enters on the lower plane
  CAcGePoint2d m_ptLeadInUpper;
  double m_doReserved2[4];
  INT m_GY_nTimes;
  CTrackParam m_GY_oTrackParam[kNcTaperPasses];
  INT m_GY_bPauseBeforeTaiJie;
  INT m_GY_bPauseAfterTaiJie;
  double m_GY_doTaiJie;
  INT m_GY_nOffsetType;
  double m_GY_doOffset;
  INT m_GY_bTaiJieIsOnTop;  // not filed
  INT m_GY_bIsNeiKong;
  double m_zd_doH1;
  double m_zd_doH2;
  double m_zd_doh;
  double m_zd_doR1;
  double m_zd_doR2;
  double m_zd_doAngle;
  INT m_zd_n4AxisType;
  INT m_zd_nMachineType;

  // The section's values of this path as the shared plain record, and back.
  CTaperDefaults GetTaperDefaults() const;
  void SetTaperDefaults(const CTaperDefaults& values);

protected:
  template <class Visit>
  void ForEachLine(Visit&& visit) const;

  CNcTaperPairList m_nodes;     // owned, in cutting order
  CNcTrack4AxisList m_passes;   // owned, in cutting order
};

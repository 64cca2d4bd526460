// The chained path: curves joined end to start, the contour of a wire path, with its
// compensation side and offset.
#pragma once
#include "standalone/model/AcGeCurve2d.h"
#include "standalone/model/AcGeSegment2d.h"

class CAcGeSegmentIterator;

// A 128-byte record of the path's record array; filed and freed, never read by the path.
struct tagAcGePathRecord {
  BYTE m_byData[128];
};
static_assert(sizeof(tagAcGePathRecord) == 128, "path record is 128 bytes");

class CAcGePath2d : public CAcGeCurve2d {
  DECLARE_SERIAL(CAcGePath2d)
public:
  CAcGePath2d();
  CAcGePath2d(const CAcGePath2d& o);
  ~CAcGePath2d() override;

  // Box, the 64-byte block (side, offset, closed, record count), the member count, the members
  // as class-tagged objects, then the records when there are any.
  void Serialize(CArchive& ar) override;
  BOOL UpdateExtents() override;
  CAcGeCurve2d* Clone() const override;
  void TranslateBy(const CAcGeVector2d& v) override;
  // Scales every member, so that a scaled drawing scales its paths with it.
  void ScaleBy(double baseX, double baseY, double factor) override;
  void Mirror(CAcGeCurve2d& axis) override;
  void RotateBy(const CAcGePoint2d& centre, double angle) override;
  BOOL IsClosed() override;
  BOOL Reverse() override;
  BOOL GetStartParam(double& t) override;
  BOOL GetEndParam(double& t) override;
  BOOL GetStartPoint(CAcGePoint2d& pt) override;
  BOOL GetEndPoint(CAcGePoint2d& pt) override;
  BOOL GetPointAtParam(double t, CAcGePoint2d& pt) override;
  BOOL GetParamAtPoint(const CAcGePoint2d& pt, double& t) override;
  BOOL GetDistAtParam(double t, double& dist) override;
  BOOL GetParamAtDist(double dist, double& t) override;
  BOOL GetDistAtPoint(const CAcGePoint2d& pt, double& dist) override;
  BOOL GetPointAtDist(double dist, CAcGePoint2d& pt) override;
  void GetGripPoints(CAcGePoint2dArray& pts) override;
  BOOL GetArea(double& area) override;
  BOOL GetLength(double& length) override;
  BOOL GetDistanceTo(double x, double y, double& dist) override;
  int GetSegmentCount() override;

  void CopyFrom(const CAcGePath2d& o);
  // Appends a curve that starts where the chain ends (within 0.001); the path owns it then.
  // Returns the new member's index, or -1 (the caller keeps the curve).
  int AddCurve(CAcGeCurve2d* pCurve);
  int RemoveLast();
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_members.GetCount()); }
  CAcGeCurve2d* GetAt(int index) const;
  // The members in order, for a walk that visits each once.
  const CTypedPtrList<CObList, CAcGeCurve2d*>& Members() const { return m_members; }
  void SetClosed(BOOL bClosed) { m_bClosed = bClosed; }
  void SetSide(INT nSide) { m_nSide = nSide; }
  INT GetSide() const { return m_nSide; }
  void SetOffset(double offset) { m_doOffset = offset; }
  double GetOffset() const { return m_doOffset; }
  // Area enclosed by the chain and the chord from its end back to its start.
  double CalcEnclosedArea();
  // A new iterator over the segment indexes; the caller owns it.
  CAcGeSegmentIterator* NewSegmentIterator();
  int GetFirstSegmentIndex();
  void GetNextSegmentIndex(int& index);
  void GetPrevSegmentIndex(int& index);
  int GetLastSegmentIndex();
  // Record 0 holds the start point; record i >= 1 the i-th elementary segment.
  int GetSegmentInfo(int index, CAcGeSegment2d& seg);
  // Record 0 alone: the start point.
  int GetStartSegment(CAcGeSegment2d& seg);
  // Record index >= 1 from a cursor: pos is a member and first the index of its first segment
  // (the head and 1 to start), both left at the member that holds the record, so that a walk up
  // the indexes visits every member once. The path must not change while a cursor is held.
  int GetSegmentFrom(int index, POSITION& pos, int& first, CAcGeSegment2d& seg);

  int GetRecordCount() const { return static_cast<int>(m_records.GetSize()); }
  const tagAcGePathRecord& GetRecord(int index) const { return m_records[index]; }
  void AddRecord(const tagAcGePathRecord& record) { m_records.Add(record); }

protected:
  // The member that takes the parameter, its local parameter and the members before it.
  CAcGeCurve2d* FindMemberAtParam(double t, double& local, int& index);

  CTypedPtrList<CObList, CAcGeCurve2d*> m_members;
  INT m_nSide;         // 0 none, 1 left, 2 right
  double m_doOffset;
  INT m_bClosed;
  CArray<tagAcGePathRecord, const tagAcGePathRecord&> m_records;
};

/*
 * Checks conventions the path entities share with the host: class registration by name, the form
 * of the application banner, the shift of a point by the origin of the user coordinate system, and
 * the filing of owned curve lists. Descriptors, the abort count and the coordinate system outlive
 * a single call, so the tests register names of their own, count aborts from a baseline and put
 * the origin back. Curve lists go through a memory filer, first intact and then with class names
 * that must be refused.
 */
#include "plugin/path/AcDbTiaoBu.h"
#include "plugin/path/CustomEntity.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

// Gives the made-up test classes a real curve entity to create.
AcRxObject* MakeTestCurve() { return new CAcDbTiaoBu; }

TEST(Conventions, DescriptorLookupAndRegistration) {
  AcRxClass* cache = nullptr;
  EXPECT_EQ(KesClassDesc(cache, "KesPathTestCurveA"), nullptr);  // unknown before registration
  KesRegisterClass(cache, "KesPathTestCurveA", "KESTESTA", &MakeTestCurve, KesAppBanner());
  ASSERT_NE(cache, nullptr);
  AcRxClass* registered = cache;
  EXPECT_EQ(KesClassDesc(cache, "KesPathTestCurveA"), registered);
  EXPECT_STREQ(registered->dxfName(), "KESTESTA");
  // No parent is passed in, so the registration itself has to place the class under AcDbCurve.
  EXPECT_TRUE(registered->isDerivedFrom(AcDbCurve::desc()));
  int maint = 0;
  EXPECT_EQ(registered->getClassVersion(maint), 25);
  EXPECT_EQ(maint, 39);
  EXPECT_EQ(registered->proxyFlags(), 0);
  // A second registration finds its own descriptor and changes nothing.
  const int aborts = acrxAbortCount();
  KesRegisterClass(cache, "KesPathTestCurveA", "KESTESTA", &MakeTestCurve, KesAppBanner());
  EXPECT_EQ(cache, registered);
  EXPECT_EQ(acrxAbortCount(), aborts);
  // Another descriptor under the name: the host's fatal stop with "Class mismatch".
  AcRxClass* other = nullptr;
  KesRegisterClass(other, "KesPathTestCurveB", "KESTESTB", &MakeTestCurve, KesAppBanner());
  // The cache starts out holding the descriptor of class B, so registering the name of class A
  // with it meets a different descriptor under that name.
  AcRxClass* wrong = other;
  KesRegisterClass(wrong, "KesPathTestCurveA", "KESTESTA", &MakeTestCurve, KesAppBanner());
  EXPECT_EQ(acrxAbortCount(), aborts + 1);
  EXPECT_STREQ(acrxLastAbortMessage(), "Class mismatch");
}

TEST(Conventions, EntityDescMatchesIsAAfterRxInit) {
  CAcDbTiaoBu::rxInit();
  CAcDbTiaoBu tb;
  ASSERT_NE(CAcDbTiaoBu::desc(), nullptr);
  EXPECT_EQ(tb.isA(), CAcDbTiaoBu::desc());
  EXPECT_STREQ(CAcDbTiaoBu::desc()->name(), "CAcDbTiaoBu");
  EXPECT_TRUE(tb.isKindOf(AcDbCurve::desc()));
}

TEST(Conventions, BannerForm) {
  // The quote marks are part of the banner text itself, not just of the literal.
  const std::string b = KesAppBanner();
  EXPECT_EQ(b.front(), '"');
  EXPECT_EQ(b.back(), '"');
  EXPECT_NE(b.find("\t\t\t\t\t\t|Product Desc:     "), std::string::npos);
  EXPECT_NE(b.find("\t\t\t\t\t\t|Company:          "), std::string::npos);
  EXPECT_NE(b.find("\t\t\t\t\t\t|WEB Address:      "), std::string::npos);
  EXPECT_NE(std::string(KesTaperAppBanner()), b);
}

TEST(Conventions, UcsOriginIsAddedBeyondTheTolerance) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  struct Case {
    AcGePoint3d origin;
    double x, y;
  };
  // An origin offset of exactly 0.001 is ignored on either axis, whereas 0.0011 is added and turns
  // x = 1 into 1.0011. The comparison to 1e-12 below is fine enough to tell the two apart.
  const Case cases[] = {
      {AcGePoint3d(0, 0, 0), 1.0, 2.0},
      {AcGePoint3d(100, 50, 0), 101.0, 52.0},
      {AcGePoint3d(0.001, -0.001, 0), 1.0, 2.0},
      {AcGePoint3d(0.0011, 0, 0), 1.0011, 2.0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(db->setUcs(c.origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
    double x = 1.0, y = 2.0;
    AddUcsOriginToPoint(x, y);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
  // The working database is shared, so a shifted origin left here would reach later tests.
  db->setUcs(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
}

// An owned curve list: count, then class name and record per curve; only curves come back.
TEST(Conventions, OwnedCurveListReadsOnlyCurves) {
  AcDbLine owner;
  // The curves below are given no colour of their own, so finding 5 on the ones read back shows
  // that it came from the owner.
  owner.setColorIndex(5);
  CCurvePtrList curves;
  curves.AddTail(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
  curves.AddTail(new AcDbArc(AcGePoint3d(1, 1, 0), 2.0, 0.5, 1.5));
  curves.AddTail(new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 3.0));
  KesTypedDwgFiler w(AcDb::kCopyFiler, nullptr);
  WriteCurveList(&w, curves);
  CCurvePtrList back;
  KesTypedDwgFiler r(w.bytes(), AcDb::kCopyFiler, nullptr);
  ASSERT_EQ(ReadCurveList(&r, &owner, back), Acad::eOk);
  // The reader must use up exactly the bytes the writer produced, or whatever is filed after the
  // list would be read out of step.
  EXPECT_TRUE(r.atEnd());
  ASSERT_EQ(back.GetCount(), 3);
  POSITION pa = curves.GetHeadPosition(), pb = back.GetHeadPosition();
  while (pa) {
    AcDbCurve* a = curves.GetNext(pa);
    AcDbCurve* b = back.GetNext(pb);
    EXPECT_EQ(a->isA(), b->isA());
    EXPECT_EQ(b->colorIndex(), 5);  // the owner's properties
    AcGePoint3d ea, eb;
    a->getEndPoint(ea);
    b->getEndPoint(eb);
    EXPECT_TRUE(ea.isEqualTo(eb));
  }
  DeleteCurveList(back);

  // An ancestor of the curve classes, a class that is no entity, an unknown name, and a curve
  // class's name with one letter added, which a comparison by prefix would let through.
  for (const char* name : {"AcDbEntity", "AcDbDatabase", "NoSuchClass", "CAcDbTiaoBuX"}) {
    SCOPED_TRACE(name);
    KesTypedDwgFiler bad(AcDb::kCopyFiler, nullptr);
    // Builds a list of one by hand with a valid line record behind the name, so that the class
    // name is the only thing wrong with it.
    const INT one = 1;
    bad.writeBytes(&one, 4);
    bad.writeString(name);
    curves.GetHead()->dwgOutFields(&bad);
    KesTypedDwgFiler rb(bad.bytes(), AcDb::kCopyFiler, nullptr);
    CCurvePtrList none;
    EXPECT_NE(ReadCurveList(&rb, &owner, none), Acad::eOk);
    EXPECT_NE(rb.filerStatus(), Acad::eOk);  // the filer is stopped too
    EXPECT_EQ(none.GetCount(), 0);
  }
  // Freed only here because the loop above still files the first curve.
  DeleteCurveList(curves);
}

}  // namespace

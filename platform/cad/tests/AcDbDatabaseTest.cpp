/*
 * Exercises the drawing database through its public calls: run-time classes, object opening,
 * layers, extended data, coordinate conversion, result-buffer chains and status texts. Tests that
 * need a drawing share a fixture, whose helpers append entities to model space and list the ids
 * found there. What a test carries from step to step is mostly an object id: it opens the object,
 * works through the pointer and closes it, since an object left open can make the next open fail.
 * The remaining tests build no database.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/cad/cad.h"

namespace {

// A database of its own per test, made the working one while the test runs.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    // Calls such as acdbRegApp and acdbUcs2Wcs take no database argument, so db must be the
    // working one for them to act on it.
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override { delete db; }

  // Takes an entity made with new; once appended it belongs to the database, so tests keep only
  // the id. The entity is still open after the append and must be closed here, or a later open for
  // write would be refused.
  AcDbObjectId append(AcDbEntity* ent) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite), Acad::eOk);
    bt->close();
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }

  // Returns the ids in the iterator's order, which leaves out erased entities. The iterator
  // belongs to the caller and is deleted while the record is still open.
  std::vector<AcDbObjectId> modelSpace() {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    delete it;
    ms->close();
    return ids;
  }

  AcDbDatabase* db = nullptr;
};

TEST(AcRx, HostClassesAndCasts) {
  AcRxDictionary* dict = acrxClassDictionary;
  ASSERT_NE(dict, nullptr);
  for (const char* name : {"AcDbLine", "AcDbArc", "AcDbCircle", "AcDbPolyline", "AcDbCurve", "AcDbEntity"})
    EXPECT_NE(dict->at(name), nullptr) << name;
  AcDbLine line;
  EXPECT_EQ(line.isA(), AcDbLine::desc());
  EXPECT_TRUE(line.isKindOf(AcDbCurve::desc()));
  EXPECT_TRUE(line.isKindOf(AcDbEntity::desc()));
  EXPECT_FALSE(line.isKindOf(AcDbArc::desc()));
  // A cast to a base class gives back the same object; a cast to a sibling class gives null.
  EXPECT_EQ(AcDbCurve::cast(&line), &line);
  EXPECT_EQ(AcDbArc::cast(&line), nullptr);
  EXPECT_STREQ(AcDbPolyline::desc()->dxfName(), "LWPOLYLINE");
  // Creation goes by class name, not DXF name, and the caller owns the result.
  AcRxObject* made = acrxCreateObject("AcDbArc");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isKindOf(AcDbArc::desc()));
  delete made;
  EXPECT_EQ(acrxCreateObject("NoSuchClass"), nullptr);
}

TEST(AcRx, NewClassRefusesATakenName) {
  AcRxClass* a = newAcRxClass("KesTestRxA", "AcDbCurve", 25, 39, 0, nullptr, "KESTESTA", "app");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(acrxClassDictionary->at("KesTestRxA"), a);
  EXPECT_EQ(a->myParent(), AcDbCurve::desc());
  int maint = 0;
  // The version is the return value and the maintenance number comes back through the argument: 25
  // and 39, as registered above.
  EXPECT_EQ(a->getClassVersion(maint), 25);
  EXPECT_EQ(maint, 39);
  // A second class under the same name is refused; the first stays registered.
  EXPECT_EQ(newAcRxClass("KesTestRxA", "AcDbEntity", 0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(acrxClassDictionary->at("KesTestRxA"), a);
  // An unknown parent is refused too.
  EXPECT_EQ(newAcRxClass("KesTestRxB", "NoParent", 0, nullptr, nullptr, nullptr), nullptr);
  // The DXF name is found whatever its case: registered as KESTESTA, looked up as kestesta.
  EXPECT_EQ(acrxClassByDxfName("kestesta"), a);
  // The class dictionary outlives the test, so a class left in it would make a repeated run in the
  // same process fail on the taken name.
  deleteAcRxClass(a);
  EXPECT_EQ(acrxClassDictionary->at("KesTestRxA"), nullptr);
}

TEST_F(DatabaseTest, ModelSpaceKeepsDrawingOrderAndSkipsErased) {
  AcDbObjectId a = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbObjectId b = append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2));
  AcDbObjectId c = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
  EXPECT_EQ(modelSpace(), (std::vector<AcDbObjectId>{a, b, c}));
  EXPECT_NE(a.handle(), b.handle());

  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, b, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->erase(), Acad::eOk);
  e->close();
  EXPECT_EQ(modelSpace(), (std::vector<AcDbObjectId>{a, c}));
  EXPECT_TRUE(b.isErased());
  EXPECT_EQ(acdbOpenAcDbEntity(e, b, AcDb::kForRead), Acad::eWasErased);
  // Erasing only marks the object, so its id stays good; the last argument, true, lets an erased
  // object be opened to bring it back.
  ASSERT_EQ(acdbOpenAcDbEntity(e, b, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(e->erase(false), Acad::eOk);
  e->close();
  // The restored circle returns to its old place between a and c, not to the end.
  EXPECT_EQ(modelSpace(), (std::vector<AcDbObjectId>{a, b, c}));
}

TEST_F(DatabaseTest, OpenModesAreEnforced) {
  AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbLine* w = nullptr;
  AcDbLine* r = nullptr;
  ASSERT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(acdbOpenObject(r, id, AcDb::kForRead), Acad::eWasOpenForWrite);
  AcDbLine* w2 = nullptr;
  EXPECT_EQ(acdbOpenObject(w2, id, AcDb::kForWrite), Acad::eWasOpenForWrite);
  w->close();
  AcDbLine* r2 = nullptr;
  ASSERT_EQ(acdbOpenObject(r, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(r2, id, AcDb::kForRead), Acad::eOk);
  // Readers may share an object, but a writer needs it alone, so two open readers keep it out.
  EXPECT_EQ(acdbOpenObject(w, id, AcDb::kForWrite), Acad::eWasOpenForRead);
  // A setter on an object open only for read fails and counts a failed assertion.
  int before = kesAssertFailures();
  EXPECT_EQ(r->setStartPoint(AcGePoint3d(5, 5, 5)), Acad::eNotOpenForWrite);
  EXPECT_TRUE(r->startPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  r->close();
  r2->close();
  // Reading a closed resident object is an assertion failure.
  r->startPoint();
  EXPECT_GT(kesAssertFailures(), before);
  // Typed open of the wrong class.
  AcDbArc* arc = nullptr;
  EXPECT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  EXPECT_EQ(acdbOpenObject(arc, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
}

TEST_F(DatabaseTest, LayersAndCurrentLayer) {
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(lt->has("0"));
  auto* rec = new AcDbLayerTableRecord();
  rec->setName("CUT");
  rec->setColor(AcCmColor(1));
  AcDbObjectId cut;
  ASSERT_EQ(lt->add(cut, rec), Acad::eOk);
  rec->close();
  auto* dup = new AcDbLayerTableRecord();
  dup->setName("cut");
  // Layer names are compared without case, so "cut" collides with "CUT". The refused record never
  // joined the table and is still the test's to delete, while the accepted one is only closed.
  EXPECT_EQ(lt->add(dup), Acad::eDuplicateRecordName);
  delete dup;
  AcDbObjectId found;
  EXPECT_EQ(lt->getAt("Cut", found), Acad::eOk);
  EXPECT_EQ(found, cut);
  EXPECT_EQ(lt->getAt("NONE", found), Acad::eKeyNotFound);
  lt->close();

  ASSERT_EQ(db->setClayer(cut), Acad::eOk);
  // The line is given no layer, so it takes the current one, CUT.
  AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->layerName(), "CUT");
  char* name = e->layer();
  EXPECT_STREQ(name, "CUT");
  // layer() hands out a string the caller must release with acdbFree.
  acdbFree(name);
  EXPECT_EQ(e->setLayer("0"), Acad::eOk);
  EXPECT_EQ(e->setLayer("MISSING"), Acad::eKeyNotFound);
  // The failed setLayer leaves the layer set just before it.
  EXPECT_EQ(e->layerName(), "0");
  e->close();
}

TEST_F(DatabaseTest, XDataNeedsRegisteredApplications) {
  AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  resbuf* xd = acutBuildList(AcDb::kDxfRegAppName, "KESAPP", AcDb::kDxfXTextString, "hello",
                             AcDb::kDxfXdInteger16, 7, AcDb::kDxfXdReal, 2.5, 0);
  // The same chain is refused here and accepted below; only the registration in between differs.
  EXPECT_EQ(e->setXData(xd), Acad::eRegappIdNotFound);
  EXPECT_EQ(acdbRegApp("KESAPP"), RTNORM);
  EXPECT_EQ(acdbRegApp("OTHER"), RTNORM);
  ASSERT_EQ(e->setXData(xd), Acad::eOk);
  resbuf* other = acutBuildList(AcDb::kDxfRegAppName, "OTHER", AcDb::kDxfXdInteger32, 99, 0);
  // Data is replaced per application: setting OTHER leaves what KESAPP holds, as the next read
  // shows.
  ASSERT_EQ(e->setXData(other), Acad::eOk);

  resbuf* got = e->xData("kesapp");
  EXPECT_TRUE(kesRbChainsEqual(got, xd));
  acutRelRb(got);
  // Naming an application alone removes its data and leaves the other's.
  resbuf* clear = acutBuildList(AcDb::kDxfRegAppName, "KESAPP", 0);
  ASSERT_EQ(e->setXData(clear), Acad::eOk);
  EXPECT_EQ(e->xData("KESAPP"), nullptr);
  // Without a name, the data of every application is returned; only OTHER has some left.
  got = e->xData();
  EXPECT_TRUE(kesRbChainsEqual(got, other));
  acutRelRb(got);
  e->close();
  // setXData leaves its argument with the caller, so the three chains are released here.
  acutRelRb(xd);
  acutRelRb(other);
  acutRelRb(clear);
}

TEST_F(DatabaseTest, UcsConversionAddsTheOrigin) {
  ads_point in = {1, 2, 0}, out;
  acdbUcs2Wcs(in, out, 0);
  EXPECT_DOUBLE_EQ(out[0], 1);
  EXPECT_DOUBLE_EQ(out[1], 2);
  ASSERT_EQ(db->setUcs(AcGePoint3d(100, 50, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
  ads_point origin = {0, 0, 0};
  acdbUcs2Wcs(origin, out, 0);
  EXPECT_DOUBLE_EQ(out[0], 100);
  EXPECT_DOUBLE_EQ(out[1], 50);
  // The last argument tells a point (0) from a vector (1): with the origin at (100,50), the point
  // (1,2) becomes (101,52) and the vector stays (1,2).
  acdbUcs2Wcs(in, out, 1);  // vectors do not move
  EXPECT_DOUBLE_EQ(out[0], 1);
  ads_point back;
  acdbUcs2Wcs(in, out, 0);
  acdbWcs2Ucs(out, back, 0);
  EXPECT_NEAR(back[0], 1, 1e-12);
  EXPECT_NEAR(back[1], 2, 1e-12);
  // Two equal axes span no plane, so they are refused.
  EXPECT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d::kXAxis, AcGeVector3d::kXAxis), Acad::eInvalidInput);
}

TEST(ResBuf, BuildListCarriesEveryKind) {
  ads_point p = {1, 2, 3};
  // The closing 0 ends the list. RTNONE takes no value but still gets a buffer of its own, and
  // 70000 would not fit in 16 bits.
  resbuf* rb = acutBuildList(RTSTR, "text", RTSHORT, 5, RTREAL, 1.5, RT3DPOINT, p, RTLONG, int32_t(70000), RTNONE, 0);
  ASSERT_NE(rb, nullptr);
  EXPECT_STREQ(rb->resval.rstring, "text");
  EXPECT_EQ(rb->rbnext->resval.rint, 5);
  EXPECT_EQ(rb->rbnext->rbnext->resval.rreal, 1.5);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->resval.rpoint[2], 3);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->rbnext->resval.rlong, 70000);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->rbnext->rbnext->restype, RTNONE);
  EXPECT_EQ(rb->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext, nullptr);
  resbuf* copy = kesCopyRbChain(rb);
  EXPECT_TRUE(kesRbChainsEqual(rb, copy));
  // If the copy shared its string with the source, both would change and the chains would still
  // compare equal.
  kesRbSetString(copy, "other");
  EXPECT_FALSE(kesRbChainsEqual(rb, copy));
  acutRelRb(rb);
  acutRelRb(copy);
}

TEST(ErrorStatus, TextsNameTheStatus) {
  EXPECT_STREQ(acadErrorStatusText(Acad::eOk), "eOk");
  EXPECT_STREQ(acadErrorStatusText(Acad::eWasErased), "eWasErased");
  // The numbers are pinned as well as the names, so a status inserted ahead of these that shifts
  // their values fails here.
  EXPECT_EQ(static_cast<int>(Acad::eNotApplicable), 2);
  EXPECT_EQ(static_cast<int>(Acad::eInvalidInput), 3);
  EXPECT_EQ(static_cast<int>(Acad::eMakeMeProxy), 52);
  EXPECT_STREQ(acadErrorStatusText(Acad::eMakeMeProxy), "eMakeMeProxy");
}
}  // namespace

#include <unistd.h>
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/win/codec.h"

namespace {

// A record filed as raw bytes, as custom entities file their own records.
#pragma pack(push, 1)
struct TestRecord {
  int32_t kind;
  uint8_t flag;
  double value;
  double point[3];
};
#pragma pack(pop)
static_assert(sizeof(TestRecord) == 37, "packed test record");

// A custom curve entity that owns a list of host curves and files them by class name.
class KesTestPath : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(KesTestPath);
  KesTestPath() = default;
  ~KesTestPath() override { clearCurves(); }

  int32_t count = 0;
  double offset = 0.0;
  AcGePoint3d start;
  std::string label;
  TestRecord record{};
  AcDbObjectId layerRef;
  std::vector<AcDbCurve*> curves;

  void clearCurves() {
    for (AcDbCurve* c : curves) delete c;
    curves.clear();
  }

  bool worldDraw(AcGiWorldDraw* wd) override {
    wd->subEntityTraits().setColor(3);
    wd->geometry().circle(start, 1.0, AcGeVector3d::kZAxis);
    for (AcDbCurve* c : curves) c->worldDraw(wd);
    return true;
  }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(f);
    if (es != Acad::eOk) return es;
    f->writeBytes(&count, sizeof count);
    f->writeBytes(&offset, sizeof offset);
    f->writeBytes(&start, sizeof start);
    f->writeString(label.c_str());
    f->writeBytes(&record, sizeof record);
    f->writeHardPointerId(layerRef);
    int32_t n = static_cast<int32_t>(curves.size());
    f->writeBytes(&n, sizeof n);
    for (AcDbCurve* c : curves) {
      f->writeString(c->isA()->name());
      c->dwgOutFields(f);
    }
    return f->filerStatus();
  }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    clearCurves();
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(f);
    if (es != Acad::eOk) return es;
    f->readBytes(&count, sizeof count);
    f->readBytes(&offset, sizeof offset);
    f->readBytes(&start, sizeof start);
    char* text = nullptr;
    if (f->readString(&text) == Acad::eOk) {
      label = text;
      acdbFree(text);
    }
    f->readBytes(&record, sizeof record);
    AcDbHardPointerId ref;
    f->readHardPointerId(&ref);
    layerRef = ref;
    int32_t n = 0;
    f->readBytes(&n, sizeof n);
    for (int32_t i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
      char* cls = nullptr;
      if (f->readString(&cls) != Acad::eOk) break;
      AcRxClass* desc = static_cast<AcRxClass*>(acrxClassDictionary->at(cls));
      acdbFree(cls);
      AcDbCurve* c = desc ? AcDbCurve::cast(desc->create()) : nullptr;
      if (c == nullptr) {
        f->setFilerStatus(Acad::eUnknownClass);
        break;
      }
      c->dwgInFields(f);
      c->setPropertiesFrom(this);
      curves.push_back(c);
    }
    return f->filerStatus();
  }

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(f);
    if (es != Acad::eOk) return es;
    f->writeItem(AcDb::kDxfSubclass, "KesTestPath");
    f->writeItem(AcDb::kDxfReal, offset);
    return f->filerStatus();
  }

  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(f);
    if (es != Acad::eOk) return es;
    if (!f->atSubclassData("KesTestPath")) return Acad::eMakeMeProxy;
    resbuf rb;
    while (f->readItem(&rb) == Acad::eOk) {
      if (rb.restype == AcDb::kDxfReal) offset = rb.resval.rreal;
    }
    return f->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KesTestPath, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KESTESTPATH,
                        "KesTest application")

std::vector<char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KesTestPath::rxInit();
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // One file per test and process: CTest runs the cases of this fixture side by side.
    path = ::testing::TempDir() + "cad_drawing_test_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid()) + ".kdw";
  }
  void TearDown() override {
    delete db;
    if (!getenv("KES_KEEP")) std::remove(path.c_str());
    if (!getenv("KES_KEEP")) std::remove((path + ".2").c_str());
  }

  AcDbObjectId append(AcDbDatabase* d, AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ms->close();
    ent->close();
    return id;
  }

  int entityCount(AcDbDatabase* d) {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    delete it;
    ms->close();
    return n;
  }

  // A drawing of host entities, a layer, xdata and one custom entity.
  void buildDrawing() {
    AcDbLayerTable* lt = nullptr;
    db->getLayerTable(lt, AcDb::kForWrite);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName("轮廓");
    rec->setColor(AcCmColor(3));
    lt->add(cutLayer, rec);
    rec->close();
    lt->close();
    acdbRegApp("KESAPP");

    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    line->setColorIndex(1);
    append(db, line);
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pl->addVertexAt(1, AcGePoint2d(5, 5));
    pl->addVertexAt(2, AcGePoint2d(9, 1), -0.25);
    pl->setClosed(true);
    AcDbObjectId plId = append(db, pl);
    AcDbEntity* e = nullptr;
    acdbOpenAcDbEntity(e, plId, AcDb::kForWrite);
    e->setLayer(cutLayer);
    resbuf* xd = acutBuildList(1001, "KESAPP", 1000, "文字", 1040, 3.25, 1070, 12, 0);
    e->setXData(xd);
    acutRelRb(xd);
    e->close();
    append(db, new AcDbArc(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, -1), 3, 0.5, 2.0));
    append(db, new AcDbText(AcGePoint3d(1, 1, 0), "标注 text", AcDbObjectId(), 2.5, 0.3));
    AcGePoint3dArray fit;
    for (double x : {0.0, 2.0, 5.0, 6.0}) fit.append(AcGePoint3d(x, x * x / 10, 0));
    append(db, new AcDbSpline(fit));
    append(db, new AcDbEllipse(AcGePoint3d(3, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 1, 0), 0.4));

    auto* path = new KesTestPath();
    path->count = 7;
    path->offset = 0.125;
    path->start.set(1, 2, 3);
    path->label = "切割路径";
    path->record = {5, 1, 2.5, {1, 2, 3}};
    path->layerRef = cutLayer;
    path->curves.push_back(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    path->curves.push_back(new AcDbArc(AcGePoint3d(0, 0, 0), 2, 0, 1));
    auto* inner = new AcDbPolyline();
    inner->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    inner->addVertexAt(1, AcGePoint2d(2, 0));
    path->curves.push_back(inner);
    pathId = append(db, path);
    // Owned curves carry their owner's properties, as the reader gives them.
    KesTestPath* opened = nullptr;
    acdbOpenObject(opened, pathId, AcDb::kForWrite);
    for (AcDbCurve* c : opened->curves) c->setPropertiesFrom(opened);
    opened->close();
  }

  AcDbDatabase* db = nullptr;
  std::string path;
  AcDbObjectId cutLayer, pathId;
};

TEST_F(DrawingFileTest, SavedAndLoadedDrawingIsEqualItemForItem) {
  buildDrawing();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);

  AcDbDatabase loaded;
  ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_EQ(entityCount(&loaded), 7);
  // Saving the loaded drawing again gives the same file, item for item.
  ASSERT_EQ(loaded.saveAs((path + ".2").c_str()), Acad::eOk);
  std::vector<char> first = readAll(path), second = readAll(path + ".2");
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::mismatch(first.begin(), first.end(), second.begin()).first - first.begin(),
            static_cast<long>(first.size()));

  // The custom entity came back through its own filer, with its owned curves.
  AcDbObjectId id;
  ASSERT_EQ(loaded.getAcDbObjectId(id, false, pathId.handle()), Acad::eOk);
  KesTestPath* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->offset, 0.125);
  EXPECT_TRUE(p->start.isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_EQ(p->label, "切割路径");
  const TestRecord expected{5, 1, 2.5, {1, 2, 3}};
  EXPECT_EQ(std::memcmp(&p->record, &expected, sizeof(TestRecord)), 0);
  EXPECT_EQ(p->layerRef.handle(), cutLayer.handle());
  ASSERT_EQ(p->curves.size(), 3u);
  EXPECT_TRUE(p->curves[0]->isKindOf(AcDbLine::desc()));
  EXPECT_TRUE(p->curves[1]->isKindOf(AcDbArc::desc()));
  ASSERT_TRUE(p->curves[2]->isKindOf(AcDbPolyline::desc()));
  double b;
  AcDbPolyline::cast(p->curves[2])->getBulgeAt(0, b);
  EXPECT_EQ(b, 1.0);
  EXPECT_EQ(p->layerName(), "0");  // appended on the current layer
  p->close();

  // Xdata and layers survive too.
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(loaded.getLayerTable(lt, AcDb::kForRead), Acad::eOk);
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(lt->getAt("轮廓", rec, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(rec->color().colorIndex(), 3);
  rec->close();
  lt->close();
}

// Names and texts the code page cannot hold (a Greek letter with its accent, a character beyond the
// basic plane, text that looks like a character's code), and one whose bytes in the code page would
// also read as UTF-8, come back whole from the drawing file, each
// a layer holding a text of the same words; what the code page holds is filed as its bytes, as the
// Windows programs read it, what it lacks as its \U+XXXX units, never as "?".
TEST_F(DrawingFileTest, NamesAndTextsTheCodePageCannotHoldComeBackWhole) {
  const struct {
    const char* text;
    const char* filed;  // its bytes in the file
  } cases[] = {
      {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1", "\xA6\xB8\xA6\xCC\\U+03AD\xA6\xC3\xA6\xC1"},  // Greek "omega"
      {"\xF0\x9F\x98\x80 smile", "\\U+D83D\\U+DE00 smile"},
      {"\\U+0041 as typed", "\\U+005CU+0041 as typed"},
      {"\xE8\xBD\xAE\xE5\xBB\x93", "\xC2\xD6\xC0\xAA"},  // Chinese "contour": the code page's bytes
      {"\xE4\xB8\x80", "\xD2\xBB"},  // Chinese "one", whose bytes would also read as UTF-8
  };
  for (const auto& c : cases) {
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord();
    rec->setName(c.text);
    AcDbObjectId layer;
    ASSERT_EQ(lt->add(layer, rec), Acad::eOk);
    rec->close();
    lt->close();
    auto* text = new AcDbText(AcGePoint3d(0, 0, 0), c.text, AcDbObjectId(), 2.5, 0);
    text->setLayer(layer);
    append(db, text);
  }
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  const std::vector<char> bytes = readAll(path);
  const std::string file(bytes.begin(), bytes.end());
  AcDbDatabase loaded;
  ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, loaded.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  const std::vector<AcDbObjectId> ids = ms->kesEntities();
  ms->close();
  ASSERT_EQ(ids.size(), std::size(cases));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_NE(file.find(cases[i].filed), std::string::npos);
    const std::string lossy = kes::Utf8ToGbk(cases[i].text);  // "?" for what the code page lacks
    if (lossy != cases[i].filed) EXPECT_EQ(file.find(lossy), std::string::npos);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ids[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(text->kesText(), cases[i].text);
    EXPECT_EQ(text->layerName(), cases[i].text);
    text->close();
  }
}

// The layer of an entity is filed as the layer's handle and read back as the object of the
// reading drawing with that handle: whatever number a crafted file puts there (an unknown handle,
// another object's, the address of a live object), the listing never follows it anywhere else.
TEST_F(DrawingFileTest, ALayerFromTheFileIsAHandleOfTheReadingDrawingOnly) {
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord();
  rec->setName("CUT");
  lt->add(cutLayer, rec);
  rec->close();
  lt->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  line->setLayer(cutLayer);
  const AcDbObjectId lineId = append(db, line);
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  const std::vector<char> whole = readAll(path);
  // The line's layer: the id tag, then the layer's handle.
  std::vector<char> pattern(1, 17);
  const uint64_t layerHandle = cutLayer.handle().value();
  pattern.insert(pattern.end(), reinterpret_cast<const char*>(&layerHandle), reinterpret_cast<const char*>(&layerHandle) + 8);
  auto at = std::search(whole.begin(), whole.end(), pattern.begin(), pattern.end());
  ASSERT_NE(at, whole.end());
  ASSERT_EQ(std::search(at + 1, whole.end(), pattern.begin(), pattern.end()), whole.end());
  const size_t offset = static_cast<size_t>(at - whole.begin()) + 1;

  AcDbLine live;
  struct Case {
    const char* what;
    uint64_t value;
    const char* layer;
  } cases[] = {
      {"the layer itself", layerHandle, "CUT"},
      {"an unknown handle", 0x7FFF0000ull, ""},
      {"the model space record", db->modelSpaceId().handle().value(), ""},
      {"the line itself", lineId.handle().value(), ""},
      {"the address of a live object", static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&live)), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> crafted = whole;
    std::memcpy(crafted.data() + offset, &c.value, 8);
    writeAll(path + ".2", crafted);
    AcDbDatabase loaded;
    ASSERT_EQ(loaded.readDwgFile((path + ".2").c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(loaded.getAcDbObjectId(id, false, lineId.handle()), Acad::eOk);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(ent->layerId().isNull() || ent->layerId().database() == &loaded);
    std::string listing;
    auto old = kes::SetCadPrintSink([&](const std::string& s) { listing += s; });
    ent->list();
    kes::SetCadPrintSink(old);
    ent->close();
    EXPECT_NE(listing.find(std::string("Layer: \"") + c.layer + "\""), std::string::npos) << listing;
  }
}

TEST_F(DrawingFileTest, ACutFileFailsAndLoadsNothing) {
  buildDrawing();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  std::vector<char> whole = readAll(path);
  AcDbDatabase target;
  append(&target, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  // Every cut, in the last entity and anywhere before it, is refused and leaves the target as it was.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    writeAll(path + ".2", std::vector<char>(whole.begin(), whole.begin() + cut));
    Acad::ErrorStatus es = target.readDwgFile((path + ".2").c_str());
    ASSERT_NE(es, Acad::eOk) << "cut at " << cut;
    ASSERT_EQ(entityCount(&target), 1) << "cut at " << cut;
  }
  // A class the host does not know is refused as well.
  std::vector<char> renamed = whole;
  const char* name = "KesTestPath";
  auto at = std::search(renamed.begin(), renamed.end(), name, name + std::strlen(name));
  ASSERT_NE(at, renamed.end());
  *at = 'X';
  writeAll(path + ".2", renamed);
  EXPECT_EQ(target.readDwgFile((path + ".2").c_str()), Acad::eUnknownClass);
  EXPECT_EQ(entityCount(&target), 1);
}

TEST_F(DrawingFileTest, TypedItemsCatchMismatchedReads) {
  KesTypedDwgFiler w(AcDb::kCopyFiler);
  w.writeInt32(5);
  w.writeDouble(2.5);
  int32_t raw = 9;
  w.writeBytes(&raw, 4);
  KesTypedDwgFiler r(w.bytes(), AcDb::kCopyFiler, nullptr);
  double d = -1;
  EXPECT_EQ(r.readDouble(&d), Acad::eDwgObjectImproperlyRead);  // an int32 stands there
  EXPECT_EQ(d, -1);
  EXPECT_NE(r.filerStatus(), Acad::eOk);
  r.rewind();
  int32_t i = 0;
  EXPECT_EQ(r.readInt32(&i), Acad::eOk);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(r.readDouble(&d), Acad::eOk);
  int64_t wide = 0;
  EXPECT_EQ(r.readBytes(&wide, 8), Acad::eDwgObjectImproperlyRead);  // 4 bytes were written
  r.rewind();
  r.readInt32(&i);
  r.readDouble(&d);
  EXPECT_EQ(r.readBytes(&i, 4), Acad::eOk);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(r.readInt16(nullptr), Acad::eEndOfFile);
}

// Drawing files with a value no drawing holds: a coordinate that is not a number, a text
// alignment outside the modes. Each is refused and loads nothing.
TEST_F(DrawingFileTest, ImpossibleValuesAreRefused) {
  for (const char* name : {"line_not_a_number.kdw", "text_alignment.kdw"}) {
    SCOPED_TRACE(name);
    AcDbDatabase target;
    append(&target, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    const std::string file = std::string(KES_SOURCE_DIR) + "/testdata/faults/" + name;
    EXPECT_EQ(target.readDwgFile(file.c_str()), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(entityCount(&target), 1);
  }
  // A copy filer within the process passes any number on; a file filer does not.
  KesTypedDwgFiler w(AcDb::kCopyFiler);
  w.writeDouble(std::nan(""));
  w.writePoint3d(AcGePoint3d(1, HUGE_VAL, 0));
  double d = 0;
  AcGePoint3d p;
  KesTypedDwgFiler copy(w.bytes(), AcDb::kCopyFiler, nullptr);
  EXPECT_EQ(copy.readDouble(&d), Acad::eOk);
  EXPECT_EQ(copy.readPoint3d(&p), Acad::eOk);
  KesTypedDwgFiler file(w.bytes(), AcDb::kFileFiler, nullptr);
  d = 5;
  EXPECT_EQ(file.readDouble(&d), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(d, 5);
}

TEST_F(DrawingFileTest, CloneCopiesCustomEntitiesThroughTheirFiler) {
  buildDrawing();
  KesTestPath* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, pathId, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<KesTestPath> copy(KesTestPath::cast(p->clone()));
  p->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isDatabaseResident());
  EXPECT_EQ(copy->label, "切割路径");
  EXPECT_EQ(copy->curves.size(), 3u);
  EXPECT_EQ(copy->layerRef, cutLayer);

  // It draws through the recorder: its circle in colour 3, then its curves.
  KesGiRecorder rec;
  rec.drawEntity(copy.get());
  ASSERT_GE(rec.primitives().size(), 4u);
  EXPECT_EQ(rec.primitives()[0].kind, KesGiPrimitive::kCircle);
  EXPECT_EQ(rec.primitives()[0].color, 3);
  EXPECT_EQ(rec.primitives()[1].kind, KesGiPrimitive::kPolyline);
  EXPECT_EQ(rec.primitives()[2].kind, KesGiPrimitive::kArc);
}

TEST_F(DrawingFileTest, CustomEntitiesTravelThroughTheirDxfFilers) {
  buildDrawing();
  std::string dxf = path + ".dxf";
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  AcDbDatabase back;
  std::string msg;
  ASSERT_EQ(back.dxfIn(dxf.c_str(), &msg), Acad::eOk) << msg;
  EXPECT_EQ(entityCount(&back), 7);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId last = ms->kesEntities().back();
  ms->close();
  KesTestPath* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, last, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(p->offset, 0.125);  // the one value its DXF filer carries
  EXPECT_TRUE(p->curves.empty());
  p->close();

  // Without its subclass marker the entity refuses: it is left out and named, the rest loads.
  std::ifstream in(dxf, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  size_t at = text.find("KesTestPath\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "OtherMarker");
  writeAll(dxf, std::vector<char>(text.begin(), text.end()));
  ASSERT_EQ(back.dxfIn(dxf.c_str(), &msg), Acad::eOk) << msg;
  EXPECT_EQ(back.kesImportNotes(), "1 entity not imported: 1 invalid KESTESTPATH");
  EXPECT_EQ(entityCount(&back), 6);
  std::remove(dxf.c_str());
}

TEST(CustomClass, RegistrationIsIdempotentAndMismatchIsReported) {
  KesTestPath::rxInit();
  AcRxClass* first = KesTestPath::desc();
  ASSERT_NE(first, nullptr);
  KesTestPath::rxInit();
  EXPECT_EQ(KesTestPath::desc(), first);
  EXPECT_STREQ(first->dxfName(), "KESTESTPATH");
  EXPECT_STREQ(first->appName(), "KesTest application");
  EXPECT_EQ(first->myParent(), AcDbCurve::desc());
  KesTestPath p;
  EXPECT_TRUE(p.isKindOf(AcDbCurve::desc()));
  EXPECT_EQ(KesTestPath::cast(&p), &p);
  AcDbLine l;
  EXPECT_EQ(KesTestPath::cast(&l), nullptr);
  // Another descriptor under the same name: the stand-in reports instead of stopping.
  int aborts = acrxAbortCount();
  AcRxClass* other = new AcRxClass("KesTestPath", AcDbCurve::desc(), 0, 0, 0, nullptr, "", "");
  AcRxObject* old = acrxClassDictionary->atPut("KesTestPath", other);
  KesTestPath::rxInit();
  EXPECT_EQ(acrxAbortCount(), aborts + 1);
  EXPECT_STREQ(acrxLastAbortMessage(), "Class mismatch");
  acrxClassDictionary->atPut("KesTestPath", old);
  delete other;
}
}  // namespace

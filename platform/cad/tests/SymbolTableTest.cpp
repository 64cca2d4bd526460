// Symbol tables: finding records by name (case folded over ASCII letters only), by id, through
// adding, renaming, erasing and unerasing, and after a drawing is read back from its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/cad/cad.h"

namespace {

enum class Op {
  kAdd,        // add record `name` (label = the next record number); expect status
  kGet,        // getAt(name, erased): expect status and, when found, the record `label`
  kHasName,    // has(name): expect = (label != -1)
  kHasId,      // has(id of record `label`): expect flag
  kErase,      // erase record `label`
  kUnerase,    // unerase record `label`
  kRename,     // setName of record `label` to `name`, the table closed: expect status
  kRenameOpen  // the same with the table open for write by the caller
};

struct Step {
  Op op;
  const char* name;
  int label;  // a record by the order it was added; -1 none
  bool flag;  // kGet: getErased; kHasId: the expected answer
  Acad::ErrorStatus status;
};

// Records: 0 "Cut", 1 "图层" (UTF-8), 2 "\xC4" (a code-page byte), 3 "Ä" (UTF-8), ... as added.
const Step kSteps[] = {
    {Op::kAdd, "Cut", 0, false, Acad::eOk},
    {Op::kGet, "cut", 0, false, Acad::eOk},
    {Op::kGet, "CUT", 0, false, Acad::eOk},
    {Op::kGet, "cUt", 0, true, Acad::eOk},
    {Op::kGet, "Cut ", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "Cu", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "", -1, false, Acad::eKeyNotFound},
    {Op::kAdd, "CUT", -1, false, Acad::eDuplicateRecordName},
    {Op::kAdd, "cut", -1, false, Acad::eDuplicateRecordName},
    {Op::kAdd, "", -1, false, Acad::eInvalidInput},
    // Names in other scripts compare byte for byte; only ASCII letters fold.
    {Op::kAdd, "图层", 1, false, Acad::eOk},
    {Op::kGet, "图层", 1, false, Acad::eOk},
    {Op::kAdd, "图层", -1, false, Acad::eDuplicateRecordName},
    {Op::kGet, "图", -1, false, Acad::eKeyNotFound},
    {Op::kAdd, "\xC4", 2, false, Acad::eOk},
    {Op::kGet, "\xE4", -1, false, Acad::eKeyNotFound},
    {Op::kAdd, "Ä", 3, false, Acad::eOk},
    {Op::kGet, "ä", -1, false, Acad::eKeyNotFound},
    {Op::kAdd, "Layer图A", 4, false, Acad::eOk},
    {Op::kGet, "LAYER图a", 4, false, Acad::eOk},
    {Op::kAdd, "layer图a", -1, false, Acad::eDuplicateRecordName},
    {Op::kHasName, "cut", 0, false, Acad::eOk},
    {Op::kHasName, "Missing", -1, false, Acad::eOk},
    {Op::kHasId, nullptr, 0, true, Acad::eOk},
    // An erased record is found only when asked for; its name may be taken again, and then the
    // erased one still comes first when erased records are asked for.
    {Op::kErase, nullptr, 0, false, Acad::eOk},
    {Op::kGet, "Cut", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "cut", 0, true, Acad::eOk},
    {Op::kHasName, "Cut", -1, false, Acad::eOk},
    {Op::kHasId, nullptr, 0, false, Acad::eOk},
    {Op::kAdd, "cUT", 5, false, Acad::eOk},
    {Op::kGet, "Cut", 5, false, Acad::eOk},
    {Op::kGet, "Cut", 0, true, Acad::eOk},
    {Op::kHasId, nullptr, 5, true, Acad::eOk},
    // Unerased, both hold the name and the first added is found.
    {Op::kUnerase, nullptr, 0, false, Acad::eOk},
    {Op::kGet, "CUT", 0, false, Acad::eOk},
    {Op::kHasId, nullptr, 0, true, Acad::eOk},
    {Op::kErase, nullptr, 5, false, Acad::eOk},
    {Op::kGet, "cut", 0, false, Acad::eOk},
    {Op::kErase, nullptr, 0, false, Acad::eOk},
    {Op::kGet, "cut", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "cut", 0, true, Acad::eOk},
    {Op::kUnerase, nullptr, 5, false, Acad::eOk},
    {Op::kGet, "cut", 5, false, Acad::eOk},
    // Renaming: to a name another live record holds is refused (whatever its case), to its own
    // name in another case is allowed, to a name only an erased record holds is allowed.
    {Op::kRename, "图层", 5, false, Acad::eDuplicateRecordName},
    {Op::kRename, "layer图A", 5, false, Acad::eDuplicateRecordName},
    {Op::kRename, "", 5, false, Acad::eInvalidInput},
    {Op::kGet, "cut", 5, false, Acad::eOk},
    {Op::kRename, "CuT", 5, false, Acad::eOk},
    {Op::kGet, "cut", 5, false, Acad::eOk},
    {Op::kRename, "Wire", 5, false, Acad::eOk},
    {Op::kGet, "wire", 5, false, Acad::eOk},
    {Op::kGet, "cut", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "cut", 0, true, Acad::eOk},
    {Op::kRename, "Cut", 5, false, Acad::eOk},
    {Op::kGet, "cut", 5, false, Acad::eOk},
    {Op::kGet, "cut", 0, true, Acad::eOk},
    {Op::kGet, "wire", -1, true, Acad::eKeyNotFound},
    // An erased record renamed keeps its new name when erased records are asked for.
    {Op::kRename, "Old", 0, false, Acad::eOk},
    {Op::kGet, "old", 0, true, Acad::eOk},
    {Op::kGet, "old", -1, false, Acad::eKeyNotFound},
    {Op::kGet, "cut", 5, true, Acad::eOk},
    {Op::kAdd, "OLD", 6, false, Acad::eOk},
    {Op::kGet, "old", 0, true, Acad::eOk},
    {Op::kGet, "old", 6, false, Acad::eOk},
    // Renamed while the caller holds the table open for write, it is found by its new name.
    {Op::kRenameOpen, "Moved", 6, false, Acad::eOk},
    {Op::kGet, "MOVED", 6, false, Acad::eOk},
    {Op::kGet, "old", 0, true, Acad::eOk},
    {Op::kGet, "old", -1, false, Acad::eKeyNotFound},
    {Op::kAdd, "old", 7, false, Acad::eOk},
    {Op::kAdd, "moved", -1, false, Acad::eDuplicateRecordName},
    // A name freed by a rename can be taken by a new record.
    {Op::kRename, "Kept", 1, false, Acad::eOk},
    {Op::kAdd, "图层", 8, false, Acad::eOk},
    {Op::kGet, "kept", 1, false, Acad::eOk},
    {Op::kGet, "图层", 8, false, Acad::eOk},
};

class SymbolTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    delete db;
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }

  // The test's own folder, made empty; removed after the test.
  const std::filesystem::path& ownFolder() {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("symbol_table_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  AcDbLayerTable* open(AcDb::OpenMode mode) {
    AcDbLayerTable* lt = nullptr;
    EXPECT_EQ(db->getLayerTable(lt, mode), Acad::eOk);
    return lt;
  }

  void setErased(AcDbObjectId id, bool erasing) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(obj->erase(erasing), Acad::eOk);
    obj->close();
  }

  Acad::ErrorStatus rename(AcDbObjectId id, const char* name) {
    AcDbSymbolTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite, true), Acad::eOk);
    if (rec == nullptr) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = rec->setName(name);
    rec->close();
    return es;
  }

  std::vector<std::string> namesInOrder() {
    std::vector<std::string> names;
    AcDbLayerTable* lt = open(AcDb::kForRead);
    AcDbSymbolTableIterator* it = nullptr;
    lt->newIterator(it, true, false);
    for (; !it->done(); it->step(true, false)) {
      AcDbSymbolTableRecord* rec = nullptr;
      if (it->getRecord(rec, AcDb::kForRead, true) != Acad::eOk) continue;
      names.push_back(rec->kesName());
      rec->close();
    }
    delete it;
    lt->close();
    return names;
  }

  AcDbDatabase* db = nullptr;
  std::filesystem::path dir;
};

TEST_F(SymbolTableTest, NamesAndIdsThroughAddRenameEraseAndUnerase) {
  std::vector<AcDbObjectId> recs;
  int stepNo = 0;
  for (const Step& s : kSteps) {
    SCOPED_TRACE("step " + std::to_string(stepNo++) + " " + (s.name ? s.name : ""));
    switch (s.op) {
      case Op::kAdd: {
        AcDbLayerTable* lt = open(AcDb::kForWrite);
        auto* rec = new AcDbLayerTableRecord();
        rec->setName(s.name);
        AcDbObjectId id;
        EXPECT_EQ(lt->add(id, rec), s.status);
        if (s.status == Acad::eOk) {
          EXPECT_EQ(s.label, static_cast<int>(recs.size()));
          recs.push_back(id);
          rec->close();
        } else {
          delete rec;
        }
        lt->close();
        break;
      }
      case Op::kGet: {
        AcDbLayerTable* lt = open(AcDb::kForRead);
        AcDbObjectId id;
        EXPECT_EQ(lt->getAt(s.name, id, s.flag), s.status);
        EXPECT_EQ(id, s.label < 0 ? AcDbObjectId() : recs.at(s.label));
        // The opening form agrees with the id form.
        AcDbLayerTableRecord* rec = nullptr;
        EXPECT_EQ(lt->getAt(s.name, rec, AcDb::kForRead, s.flag), s.status);
        if (rec) {
          EXPECT_EQ(rec->objectId(), id);
          rec->close();
        }
        lt->close();
        break;
      }
      case Op::kHasName: {
        AcDbLayerTable* lt = open(AcDb::kForRead);
        EXPECT_EQ(lt->has(s.name), s.label != -1);
        lt->close();
        break;
      }
      case Op::kHasId: {
        AcDbLayerTable* lt = open(AcDb::kForRead);
        EXPECT_EQ(lt->has(recs.at(s.label)), s.flag);
        lt->close();
        break;
      }
      case Op::kErase: setErased(recs.at(s.label), true); break;
      case Op::kUnerase: setErased(recs.at(s.label), false); break;
      case Op::kRename: EXPECT_EQ(rename(recs.at(s.label), s.name), s.status); break;
      case Op::kRenameOpen: {
        AcDbLayerTable* lt = open(AcDb::kForWrite);
        EXPECT_EQ(rename(recs.at(s.label), s.name), s.status);
        lt->close();
        break;
      }
    }
  }
  // The records stay in the order they were added, under their last names.
  EXPECT_EQ(namesInOrder(), (std::vector<std::string>{"0", "Old", "Kept", "\xC4", "Ä", "Layer图A", "Cut", "Moved",
                                                      "old", "图层"}));
  // Ids of other tables, and no id, are not members.
  AcDbLayerTable* lt = open(AcDb::kForRead);
  EXPECT_FALSE(lt->has(db->modelSpaceId()));
  EXPECT_FALSE(lt->has(AcDbObjectId()));
  EXPECT_TRUE(lt->has(db->clayer()));
  AcDbObjectId id;
  EXPECT_EQ(lt->getAt(nullptr, id), Acad::eInvalidInput);
  lt->close();
}

// The table of blocks finds the spaces and its blocks in any case and takes only block records.
TEST_F(SymbolTableTest, BlockTableFindsSpacesAndBlocksInAnyCase) {
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(bt->getAt("*model_space", id), Acad::eOk);
  EXPECT_EQ(id, db->modelSpaceId());
  EXPECT_EQ(bt->getAt("*PAPER_SPACE", id), Acad::eOk);
  EXPECT_NE(id, db->modelSpaceId());
  auto* rec = new AcDbBlockTableRecord();
  rec->setName("Slot");
  AcDbObjectId slot;
  ASSERT_EQ(bt->add(slot, rec), Acad::eOk);
  rec->close();
  auto* layer = new AcDbLayerTableRecord();
  layer->setName("Other");
  EXPECT_EQ(bt->add(layer), Acad::eWrongObjectType);
  delete layer;
  EXPECT_TRUE(bt->has("SLOT"));
  EXPECT_TRUE(bt->has(slot));
  EXPECT_FALSE(bt->has("Other"));
  bt->close();
}

// A drawing saved and read back (the tables filled by adoption), and one imported from DXF with
// layers named in several cases: names are found after reading as they were before.
TEST_F(SymbolTableTest, TablesReadFromFilesFindTheirRecords) {
  const std::filesystem::path folder = ownFolder();
  {
    AcDbLayerTable* lt = open(AcDb::kForWrite);
    for (const char* name : {"Wire", "图层", "Aux"}) {
      auto* rec = new AcDbLayerTableRecord();
      rec->setName(name);
      ASSERT_EQ(lt->add(rec), Acad::eOk);
      rec->close();
    }
    lt->close();
    AcDbObjectId aux;
    lt = open(AcDb::kForRead);
    ASSERT_EQ(lt->getAt("aux", aux), Acad::eOk);
    lt->close();
    setErased(aux, true);
  }
  const std::string kdw = (folder / "tables.kdw").string();
  ASSERT_EQ(db->saveAs(kdw.c_str()), Acad::eOk);
  AcDbDatabase back;
  ASSERT_EQ(back.readDwgFile(kdw.c_str()), Acad::eOk);
  AcDbLayerTable* lt = nullptr;
  ASSERT_EQ(back.getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(lt->getAt("WIRE", id), Acad::eOk);
  EXPECT_TRUE(lt->has(id));
  EXPECT_EQ(lt->getAt("图层", id), Acad::eOk);
  EXPECT_EQ(lt->getAt("0", id), Acad::eOk);
  EXPECT_EQ(lt->getAt("aux", id, true), Acad::eKeyNotFound);  // erased records are not saved
  auto* rec = new AcDbLayerTableRecord();
  rec->setName("wire");
  EXPECT_EQ(lt->add(rec), Acad::eDuplicateRecordName);
  delete rec;
  lt->close();
  AcDbBlockTable* bt = nullptr;
  ASSERT_EQ(back.getBlockTable(bt, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(bt->getAt("*Model_Space", id), Acad::eOk);
  EXPECT_EQ(id, back.modelSpaceId());
  bt->close();

  // DXF: the LAYER table names "Wire"; entities name it "WIRE" and "wire", and a layer the
  // table lacks ("Extra") is made once, for both entities on it.
  const std::string dxf = (folder / "layers.dxf").string();
  std::ofstream(dxf, std::ios::binary)
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWire\n62\n3\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\nWIRE\n10\n0\n20\n0\n11\n1\n21\n0\n"
         "0\nLINE\n8\nwire\n10\n0\n20\n1\n11\n1\n21\n1\n"
         "0\nLINE\n8\nExtra\n10\n0\n20\n2\n11\n1\n21\n2\n"
         "0\nLINE\n8\nEXTRA\n10\n0\n20\n3\n11\n1\n21\n3\n"
         "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase imported;
  ASSERT_EQ(imported.dxfIn(dxf.c_str()), Acad::eOk);
  ASSERT_EQ(imported.getLayerTable(lt, AcDb::kForRead), Acad::eOk);
  std::vector<std::string> names;
  for (const AcDbObjectId& r : lt->kesRecords()) {
    AcDbSymbolTableRecord* one = nullptr;
    ASSERT_EQ(acdbOpenObject(one, r, AcDb::kForRead), Acad::eOk);
    names.push_back(one->kesName());
    one->close();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0", "Wire", "Extra"}));
  AcDbObjectId wire, extra;
  EXPECT_EQ(lt->getAt("wire", wire), Acad::eOk);
  EXPECT_EQ(lt->getAt("extra", extra), Acad::eOk);
  lt->close();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, imported.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  std::vector<AcDbObjectId> layers;
  for (const AcDbObjectId& e : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(ent, e, AcDb::kForRead), Acad::eOk);
    layers.push_back(ent->layerId());
    ent->close();
  }
  ms->close();
  EXPECT_EQ(layers, (std::vector<AcDbObjectId>{wire, wire, extra, extra}));
}

}  // namespace

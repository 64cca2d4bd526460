#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

// A drawing with one entity of every class of the path entity model, saved and read back through
// the host's drawing file and exported to DXF.
class DrawingFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterPathClasses(); }
  void SetUp() override {
    static std::atomic<int> n{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("kes_pathdwg_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static void Append(AcDbDatabase& db, AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(ent), Acad::eOk);
    ent->close();
    ms->close();
  }

  // Opens every model-space entity for read, in drawing order, and hands it to the visitor.
  static void Visit(AcDbDatabase& db, const std::function<void(AcDbEntity*)>& visit) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      ASSERT_EQ(it->getEntity(ent, AcDb::kForRead), Acad::eOk);
      visit(ent);
      ent->close();
    }
    delete it;
    ms->close();
  }

  static void Fill(AcDbDatabase& db) {
    Append(db, MakeFullPath());
    CAcDbTiaoBu* tb = new CAcDbTiaoBu;
    tb->m_arPoint.Add({1, 2, 3, 4});
    tb->m_arPoint.Add({5, 6, 7, 8});
    Append(db, tb);
    CAcDbPlanLine* pl = new CAcDbPlanLine;
    const tagPlanJump jumps[3] = {{0, 0, 1, 1, 4}, {10, 0, 11, 1, 5}, {20, 5, 21, 6, 6}};
    pl->SetFromJumpList(jumps, 3);
    Append(db, pl);
    CAcDbDrag* drag = new CAcDbDrag;
    drag->m_nType = 1;
    drag->m_listPoint.AddTail(new AcGePoint3d(3, 3, 0));
    Append(db, drag);
    CAcDbDuiDao* dd = new CAcDbDuiDao;
    dd->SetPoint(AcGePoint3d(-4, 5, 0), 0.1);
    Append(db, dd);
  }

  std::filesystem::path dir_;
};

TEST_F(DrawingFile, EveryEntitySurvivesSaveAndLoad) {
  AcDbDatabase db;
  Fill(db);
  const std::string file = (dir_ / "paths.kdw").string();
  ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  ASSERT_EQ(back.readDwgFile(file.c_str()), Acad::eOk);

  std::vector<AcRxClass*> classes;
  std::unique_ptr<CAcDbPath> expectPath(MakeFullPath());
  Visit(back, [&](AcDbEntity* ent) {
    classes.push_back(ent->isA());
    if (ent->isA() == CAcDbPath::desc()) {
      ExpectSameFiledContent(*expectPath, *static_cast<CAcDbPath*>(ent));
    } else if (ent->isA() == CAcDbTiaoBu::desc()) {
      const CAcDbTiaoBu* tb = static_cast<CAcDbTiaoBu*>(ent);
      ASSERT_EQ(tb->m_arPoint.GetSize(), 2);
      EXPECT_EQ(tb->m_arPoint[1].m_ptEndY, 8.0);
    } else if (ent->isA() == CAcDbPlanLine::desc()) {
      const CAcDbPlanLine* pl = static_cast<CAcDbPlanLine*>(ent);
      EXPECT_EQ(pl->m_listCurve.GetCount(), 2);
      EXPECT_EQ(pl->m_listText.GetCount(), 3);
      EXPECT_EQ(*pl->m_listValue.GetTail(), 6);
    } else if (ent->isA() == CAcDbDrag::desc()) {
      const CAcDbDrag* drag = static_cast<CAcDbDrag*>(ent);
      EXPECT_EQ(drag->m_nType, 1);
      ASSERT_EQ(drag->m_listPoint.GetCount(), 1);
      EXPECT_TRUE(*drag->m_listPoint.GetHead() == AcGePoint3d(3, 3, 0));
    } else if (ent->isA() == CAcDbDuiDao::desc()) {
      const CAcDbDuiDao* dd = static_cast<CAcDbDuiDao*>(ent);
      EXPECT_TRUE(dd->m_pt == AcGePoint3d(-4, 5, 0));
      EXPECT_EQ(dd->m_doSize, 0.1);
      EXPECT_TRUE(dd->m_bShow);
    }
  });
  const std::vector<AcRxClass*> expected = {CAcDbPath::desc(), CAcDbTiaoBu::desc(), CAcDbPlanLine::desc(),
                                            CAcDbDrag::desc(), CAcDbDuiDao::desc()};
  EXPECT_EQ(classes, expected);
}

// DXF carries no content of these entities: the path refuses DXF and is left out, the jump steps
// write only their subclass marker, the others write nothing of their own.
TEST_F(DrawingFile, DxfExportNamesClassesAndSubclassMarkers) {
  AcDbDatabase db;
  Fill(db);
  const std::string file = (dir_ / "paths.dxf").string();
  ASSERT_EQ(db.dxfOut(file.c_str()), Acad::eOk);
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::string flat;  // group code and value lines, line ends normalised
  for (char c : text)
    if (c != '\r') flat += c;
  auto has = [&](const std::string& s) { return flat.find(s) != std::string::npos; };
  EXPECT_FALSE(has("VOSKPATH"));
  const size_t tb = flat.find("\nVOSKTiaoBu\n");
  ASSERT_NE(tb, std::string::npos);
  const size_t marker = flat.find("\nCAcDbTiaoBu\n", tb);
  ASSERT_NE(marker, std::string::npos);
  EXPECT_EQ(flat.find("\n  0\n", tb + 1) > marker || flat.find("\n0\n", tb + 1) > marker, true);
  EXPECT_TRUE(has("\nVOSKPLANLINE\n"));
  EXPECT_TRUE(has("\nVOSKDRAG\n"));
  EXPECT_TRUE(has("\nVOSKDUIDAO\n"));
  EXPECT_FALSE(has("CAcDbPlanLine"));
  EXPECT_FALSE(has("CAcDbDuiDao"));
  // The content of the jump steps is not in the file.
  EXPECT_FALSE(has("\n7.0"));

  CAcDbPath path;
  EXPECT_EQ(path.dxfOutFields(nullptr), Acad::eMakeMeProxy);
  EXPECT_EQ(path.dxfInFields(nullptr), Acad::eMakeMeProxy);
}

// Reading DXF: the jump steps need their subclass marker and come back empty; without the
// marker the read fails with status 52.
TEST_F(DrawingFile, DxfImportOfJumpSteps) {
  AcDbDatabase db;
  CAcDbTiaoBu* tb = new CAcDbTiaoBu;
  tb->m_arPoint.Add({1, 2, 3, 4});
  Append(db, tb);
  const std::string file = (dir_ / "tb.dxf").string();
  ASSERT_EQ(db.dxfOut(file.c_str()), Acad::eOk);
  AcDbDatabase back(false, true);
  std::string message;
  ASSERT_EQ(back.dxfIn(file.c_str(), &message), Acad::eOk) << message;
  int found = 0;
  Visit(back, [&](AcDbEntity* ent) {
    ASSERT_EQ(ent->isA(), CAcDbTiaoBu::desc());
    EXPECT_EQ(static_cast<CAcDbTiaoBu*>(ent)->m_arPoint.GetSize(), 0);
    ++found;
  });
  EXPECT_EQ(found, 1);

  // The same file with the subclass marker removed.
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  const size_t at = text.find("CAcDbTiaoBu");
  ASSERT_NE(at, std::string::npos);
  size_t lineStart = text.rfind('\n', at - 2);  // start of the "100" group code line
  size_t lineEnd = text.find('\n', at);
  text.erase(lineStart, lineEnd - lineStart);
  const std::string bad = (dir_ / "tb_nomarker.dxf").string();
  std::ofstream(bad, std::ios::binary) << text;
  // The jump step that cannot read its data is left out and named; the rest of the file opens.
  AcDbDatabase none(false, true);
  EXPECT_EQ(none.dxfIn(bad.c_str(), &message), Acad::eOk) << message;
  EXPECT_EQ(none.kesImportNotes(), "1 entity not imported: 1 invalid VOSKTiaoBu");
}

}  // namespace

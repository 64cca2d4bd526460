// The taper paths of testdata/taper/: path4axisex.kdw and one path4axisnew_k<kind>.kdw per kind
// of the newer taper path. The helper path saved in a drawing matches the file there byte for
// byte, and the file loads back to the helper path. With KES_WRITE_TAPER_DRAWING set, the tests
// write the files instead, and the paths' records as the seeds of their fuzz targets (to renew
// them after a change).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Saves the path in a drawing (or, renewing, into the fixture with its record as the fuzz seed)
// and compares; then loads the fixture and hands its one entity to check.
template <class Path>
void CheckTaperDrawing(const std::string& name, const std::string& seed, Path* path,
                       const std::function<void(const Path&)>& check) {
  const bool write = std::getenv("KES_WRITE_TAPER_DRAWING") != nullptr;
  const std::string fixture = std::string(KES_SOURCE_DIR) + "/testdata/taper/" + name + ".kdw";
  const std::string made =
      (std::filesystem::temp_directory_path() / ("kes_" + name + "_" + std::to_string(::getpid()) + ".kdw")).string();
  const std::vector<uint8_t> record = FileOut(*path);
  {
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ms->appendAcDbEntity(path), Acad::eOk);
    // Read once through its own filer, as a loaded drawing holds it: owned curves take the path's
    // properties.
    ASSERT_EQ(FileIn(*path, FileOut(*path)), Acad::eOk);
    path->close();
    ms->close();
    ASSERT_EQ(db.saveAs(write ? fixture.c_str() : made.c_str()), Acad::eOk);
  }
  if (write) {
    const std::filesystem::path file = std::filesystem::path(KES_SOURCE_DIR) / "fuzz/seeds" / seed;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
  } else {
    EXPECT_EQ(ReadAll(made), ReadAll(fixture)) << "renew with KES_WRITE_TAPER_DRAWING=1";
    std::filesystem::remove(made);
  }
  AcDbDatabase db;
  ASSERT_EQ(db.readDwgFile(fixture.c_str()), Acad::eOk);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ms->kesEntities().size(), 1u);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, ms->kesEntities()[0], AcDb::kForRead), Acad::eOk);
  ASSERT_TRUE(ent->isKindOf(Path::desc()));
  check(*static_cast<const Path*>(ent));
  ent->close();
  ms->close();
}

TEST(TaperDrawing, FileHoldsTheHelperPath) {
  RegisterPathClasses();
  CheckTaperDrawing<CAcDbPath4AxisEx>("path4axisex", "taper_path/path.bin", MakeTaperPath(),
                                      [](const CAcDbPath4AxisEx& loaded) {
                                        std::unique_ptr<CAcDbPath4AxisEx> want(MakeTaperPath());
                                        ExpectSameTaperContent(*want, loaded);
                                      });
}

// One drawing per kind of the newer taper path, its generated data included.
TEST(TaperDrawing, FilesHoldTheNewTaperPathOfEveryKind) {
  RegisterPathClasses();
  for (INT kind : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    const std::string k = std::to_string(kind);
    CheckTaperDrawing<CAcDbPath4AxisNew>(
        "path4axisnew_k" + k, "taper_path_new/k" + k + ".bin", MakeNewTaperPath(kind),
        [kind](const CAcDbPath4AxisNew& loaded) {
          std::unique_ptr<CAcDbPath4AxisNew> want(MakeNewTaperPath(kind));
          ExpectSameNewTaperContent(*want, loaded);
          ASSERT_NE(loaded.m_pTipLabel, nullptr);
          want->BuildTipLabel();
          EXPECT_EQ(TextOf(loaded.m_pTipLabel), TextOf(want->m_pTipLabel));
        });
  }
}

}  // namespace

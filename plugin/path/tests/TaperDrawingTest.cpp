// The taper path of testdata/taper/path4axisex.kdw: the helper path saved in a drawing matches the
// file there byte for byte, and the file loads back to the helper path. With
// KES_WRITE_TAPER_DRAWING set, the test writes the file instead, and the path's record as the seed
// of its fuzz target (to renew them after a change).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "plugin/path/tests/PathTestUtil.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(TaperDrawing, FileHoldsTheHelperPath) {
  RegisterPathClasses();
  const std::string fixture = std::string(KES_SOURCE_DIR) + "/testdata/taper/path4axisex.kdw";
  const std::string made =
      (std::filesystem::temp_directory_path() / ("kes_taper_" + std::to_string(::getpid()) + ".kdw")).string();
  {
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    CAcDbPath4AxisEx* path = MakeTaperPath();
    ASSERT_EQ(ms->appendAcDbEntity(path), Acad::eOk);
    path->close();
    ms->close();
    const char* target = std::getenv("KES_WRITE_TAPER_DRAWING") ? fixture.c_str() : made.c_str();
    ASSERT_EQ(db.saveAs(target), Acad::eOk);
  }
  if (std::getenv("KES_WRITE_TAPER_DRAWING")) {
    // The path's own record, the seed of its fuzz target.
    std::unique_ptr<CAcDbPath4AxisEx> path(MakeTaperPath());
    const std::vector<uint8_t> record = FileOut(*path);
    std::filesystem::create_directories(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/taper_path");
    std::ofstream(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/taper_path/path.bin", std::ios::binary)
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
  ASSERT_TRUE(ent->isKindOf(CAcDbPath4AxisEx::desc()));
  const auto* loaded = static_cast<const CAcDbPath4AxisEx*>(ent);
  std::unique_ptr<CAcDbPath4AxisEx> want(MakeTaperPath());
  ExpectSameTaperContent(*want, *loaded);
  ent->close();
  ms->close();
}

}  // namespace

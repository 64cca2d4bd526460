// What a DXF export writes is bounded by what the drawing holds: an open does not let arrays copy
// a long name into each of their cells past a budget of bytes, the export is written as it goes
// (a failure leaves the previous file), and names the code page cannot hold are written as
// \U+XXXX codes and read back as the characters they were.
#include <sys/resource.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cad/DxfValues.h"
#include "platform/cad/PlacedBudget.h"
#include "platform/cad/cad.h"
#include "platform/win/codec.h"

namespace {
namespace fs = std::filesystem;

// A folder of this test's own under the temp folder.
class DxfExportBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("kes_dxf_export_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path dir;
};

// A one-line block placed by an array of side x side references on a layer of that name.
std::string LayerArray(const std::string& layer, int side) {
  return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n"
         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n" +
         layer + "\n2\nB\n10\n0\n20\n0\n70\n" + std::to_string(side) + "\n71\n" + std::to_string(side) +
         "\n44\n2\n45\n2\n0\nENDSEC\n0\nEOF\n";
}

std::vector<std::string> ModelLayers(AcDbDatabase& db) {
  std::vector<std::string> layers;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return layers;
  for (const AcDbObjectId& id : ms->kesEntities()) {
    AcDbEntity* ent = nullptr;
    if (id.isErased() || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    layers.push_back(ent->layerName());
    ent->close();
  }
  ms->close();
  return layers;
}
}  // namespace

// The array of 316 x 316 references on a layer of 5 000 characters (the 5 KB file that once wrote
// half a gigabyte), one of 50 000 characters, and a small array that fits: the open leaves out an
// array whose copies would pass the budget of bytes and says so; what the export then writes is
// held to that budget (bytes written, not a timing).
TEST_F(DxfExportBounds, ArraysThatWouldCopyALongNameIntoEachCellStopAtTheBudgetOfBytes) {
  std::ifstream seed(std::string(KES_SOURCE_DIR) + "/fuzz/seeds/dxf_import/long_layer_array.dxf", std::ios::binary);
  const std::string reproducer((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
  ASSERT_EQ(reproducer, LayerArray(std::string(5000, 'L'), 316));
  const long long budget = kesPlacedBudget() * kKesBytesPerPlaced;
  const struct {
    const char* what;
    std::string text;
    size_t refs;  // references in the model after the open
    const char* notes;
  } cases[] = {
      {"316 x 316 on a layer of 5 000 characters", reproducer, 0, "1 entity not imported: 1 INSERT"},
      {"316 x 316 on a layer of 50 000 characters", LayerArray(std::string(50000, 'N'), 316), 0,
       "1 entity not imported: 1 INSERT"},
      {"10 x 10 on a layer of 5 000 characters", LayerArray(std::string(5000, 'S'), 10), 100, ""},
      {"100 x 100 on layer 0", LayerArray("0", 100), 100 * 100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase db;
    std::string why;
    ASSERT_EQ(db.dxfIn(Write("in.dxf", c.text).c_str(), &why), Acad::eOk) << why;
    EXPECT_EQ(db.kesImportNotes(), c.notes);
    ASSERT_EQ(ModelLayers(db).size(), c.refs);
    const std::string out = (dir / "out.dxf").string();
    ASSERT_EQ(db.kesDxfOut(out.c_str(), nullptr, &why), Acad::eOk) << why;
    const long long written = static_cast<long long>(fs::file_size(out));
    EXPECT_LE(written, budget + 64 * 1024 + static_cast<long long>(c.text.size()));
    if (c.refs == 0) {
      EXPECT_LE(written, 64 * 1024 + static_cast<long long>(c.text.size()));
    }
    // What was written reads back whole.
    AcDbDatabase back;
    ASSERT_EQ(back.dxfIn(out.c_str(), &why), Acad::eOk) << why;
    EXPECT_EQ(back.kesImportNotes(), "");
    EXPECT_EQ(ModelLayers(back), ModelLayers(db));
  }
}

// An export that cannot be written says why and leaves the file it would have replaced as it was.
TEST_F(DxfExportBounds, AnExportThatCannotBeWrittenSaysWhyAndKeepsThePreviousFile) {
  AcDbDatabase db;
  std::string why;
  ASSERT_EQ(db.dxfIn(Write("in.dxf", LayerArray("0", 2)).c_str(), &why), Acad::eOk) << why;
  const std::string missing = (dir / "no such folder" / "out.dxf").string();
  EXPECT_EQ(db.kesDxfOut(missing.c_str(), nullptr, &why), Acad::eFileAccessErr);
  EXPECT_EQ(why, "the folder " + (dir / "no such folder").string() + " does not exist");
  EXPECT_FALSE(fs::exists(missing));
  // Over a previous file: replaced whole, with no temporary file left beside it.
  const std::string previous = Write("previous.dxf", "previous content");
  ASSERT_EQ(db.kesDxfOut(previous.c_str(), nullptr, &why), Acad::eOk) << why;
  EXPECT_EQ(Read(previous).rfind("  0\nSECTION\n", 0), 0u);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u);  // in.dxf and previous.dxf
}

// In a child process: a drawing with a layer name of 16 MB, exported over path with the address
// space held to 24 MB more than the process uses. 0 when the export ends with the message.
int ExportWithLittleMemory(const std::string& path) {
  AcDbDatabase db;
  AcDbLayerTable* lt = nullptr;
  if (db.getLayerTable(lt, AcDb::kForWrite) != Acad::eOk) return 2;
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(std::string(16 << 20, 'L').c_str());
  lt->add(rec);
  rec->close();
  lt->close();
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit held;
  held.rlim_cur = held.rlim_max = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (24 << 20);
  if (::setrlimit(RLIMIT_AS, &held) != 0) return 3;
  std::string why;
  const Acad::ErrorStatus es = db.kesDxfOut(path.c_str(), nullptr, &why);
  return es == Acad::eOutOfMemory && why == "not enough memory" ? 0 : 1;
}

// An allocation that fails while the export runs ends the export with a message; the program
// goes on, the previous file is kept. The export runs in a child process whose address space is
// held to a little more than it uses (a layer name of 16 MB cannot be copied twice).
TEST_F(DxfExportBounds, AFailedAllocationEndsTheExportWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves the address space a limit would hold";
#else
  const std::string previous = Write("previous.dxf", "previous content");
  EXPECT_EXIT(std::exit(ExportWithLittleMemory(previous)), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Read(previous), "previous content");
#endif
}

// A layer name with characters code page 936 holds (Greek capitals, a Chinese character) and ones
// it cannot (Latin letters with marks, Hangul, a character beyond the basic plane): the former as
// the code page's bytes, the latter as \U+XXXX, never "?"; read back, the name is the same.
TEST_F(DxfExportBounds, NamesTheCodePageCannotHoldAreWrittenAsUnicodeCodes) {
  const std::string name = "\xCE\x9B\xCE\x91\xCE\x93\xCE\x95\xCE\xA1\xE8\x83\xBD\xC4\x9E\xC5\x9E\xED\x95\x9C\xF0\x9F\x98\x80";
  AcDbDatabase db;
  std::string why;
  ASSERT_EQ(db.dxfIn(Write("in.dxf", LayerArray(name, 1)).c_str(), &why), Acad::eOk) << why;
  ASSERT_EQ(ModelLayers(db), std::vector<std::string>{name});
  const std::string out = (dir / "out.dxf").string();
  ASSERT_EQ(db.kesDxfOut(out.c_str(), nullptr, &why), Acad::eOk) << why;
  const std::string text = Read(out);
  EXPECT_NE(text.find("\xA6\xAB\xA6\xA1\xA6\xA3\xA6\xA5\xA6\xB1\xC4\xDC\\U+011E\\U+015E\\U+D55C\\U+D83D\\U+DE00\n"),
            std::string::npos);
  EXPECT_EQ(text.find('?'), std::string::npos);
  AcDbDatabase back;
  ASSERT_EQ(back.dxfIn(out.c_str(), &why), Acad::eOk) << why;
  EXPECT_EQ(ModelLayers(back), std::vector<std::string>{name});
}

// Codes as other writers give them: upper or lower case, a surrogate pair, and what is no code
// (too few digits, no plus, half a pair) kept or marked as such.
TEST(DxfUnicodeCodes, TextsReadBackAsTheirCharacters) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"A\\U+0142B", "A\xC5\x82" "B"},
      {"\\u+00e9t\\U+00E9", "\xC3\xA9t\xC3\xA9"},
      {"\\U+D83D\\U+DE00", "\xF0\x9F\x98\x80"},
      {"\\U+D83Dx", "\xEF\xBF\xBDx"},
      {"\\U+12", "\\U+12"},
      {"\\U0142", "\\U0142"},
      {"C:\\path\\U+", "C:\\path\\U+"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kesDxfDecodeText(c.in), c.out) << c.in;
    // What is written of the characters reads back as they were.
    EXPECT_EQ(kesDxfDecodeText(kes::DiskToUtf8(kesDxfEncodeText(c.out))), c.out) << c.in;
  }
}

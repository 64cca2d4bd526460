// The process database readers on any file: the bytes as brennic.mdb, brennic_mv.mdb and
// brennic_dx.mdb, read through every recordset (OpenAll of both tables, OpenLine, the password
// table). A reader opens the file or reports it, never crashes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/procdb/odbc/OdbcGYFact.h"
#include "common/procdb/odbc/OdbcTamoSys.h"
#include "platform/mfc/ui/TestDriver.h"

namespace {
// Drive F's folder D of this process, holding the three database files.
const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path root =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("kes_fuzz_procdb_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "D");
    setenv("KESTROVA_DRIVE_F", root.c_str(), 1);
    return root / "D";
  }();
  return dir;
}

void Write(const char* name, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen((Folder() / name).c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

void Walk(COdbcGYFact& rs) {
  long rows = 0;
  for (; rs.IsOpen() && !rs.IsEOF() && rows < 100000; rs.MoveNext()) ++rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"}) Write(name, data, size);
  kes::ui::TestDriver driver;  // the readers' error messages are answered by their default button
  const CString folder = "F:\\D";
  for (BOOL factory : {TRUE, FALSE}) {
    std::unique_ptr<COdbcGYFact> sets[] = {std::make_unique<COdbcGYFact>(nullptr, folder),
                                           std::make_unique<COdbcGYFact_MV>(nullptr, folder),
                                           std::make_unique<COdbcGYFact_DX>(nullptr, folder)};
    for (auto& rs : sets) {
      rs->OpenAll(factory);
      Walk(*rs);
      rs->OpenLine(factory, 1);
      Walk(*rs);
    }
  }
  COdbcTamoSys pass(nullptr, folder);
  try {
    pass.Open();
  } catch (CDBException* e) {
    e->Delete();
  }
  return 0;
}

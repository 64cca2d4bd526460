// Horvik's process database reader on any file: the bytes as brennic.mdb of the program folder,
// read through Horvik's 86-column recordset (both tables whole, and one process number) over one
// connection and over its own. It opens the file or reports it, never crashes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/mfc/ui/TestDriver.h"
#include "standalone/params/OdbcGYFact.h"

namespace {
// Drive H's folder P of this process: the program folder holding the database.
const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path root =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("kes_fuzz_horvik_procdb_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "P");
    setenv("KESTROVA_DRIVE_H", root.c_str(), 1);
    return root / "P";
  }();
  return dir;
}

void Walk(horvik::COdbcGYFact& rs) {
  long rows = 0;
  for (; rs.IsOpen() && !rs.IsEOF() && rows < 100000; rs.MoveNext()) ++rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen((Folder() / "brennic.mdb").c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  kes::ui::TestDriver driver;  // the reader's error messages are answered by their default button
  const CString folder = "H:\\P";
  {
    CDatabase db;
    if (OpenProcDb(db, folder, "brennic.mdb")) {
      for (BOOL factory : {TRUE, FALSE}) {
        horvik::COdbcGYFact rs(&db, folder);
        rs.OpenAll(factory);
        Walk(rs);
      }
    }
  }
  horvik::COdbcGYFact line(nullptr, folder);
  line.OpenLine(FALSE, 1);
  Walk(line);
  return 0;
}

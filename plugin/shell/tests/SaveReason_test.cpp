// Every save of the host road onto a disk that fails it in a real way (a full file system, one
// with 4 KiB left, a target that is a folder, a folder mounted read-only): the run fails, the line that names
// the file gives the real reason, so does the message the user is shown, and the previous file stays
// byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/cad/ed/testing/HostFolder.h"
#include "platform/win/testing/OwnFolder.h"
#include "platform/win/tests/FullDisk.h"
#include "platform/win/tests/SaveMessage.h"

namespace {

namespace fs = std::filesystem;
using kes::test::SaveFailure;

// A one-pass path on the demo plate's outer contour, then WST through one of the card dialog's
// buttons: 210 the virtual card (its task in the Work folder), 211 a task file and 212 a 3B
// program asked for by a file dialog.
std::string SendScript(int button, const std::string& file) {
  std::string s =
      "WCP\n%expect-dialog 204\n%check 201\n%set 216 0.1\n%set 282 30\n%set 283 6\n%select 286 3\n%click 1\n"
      "-5,20\n0,20\n0,10\n%answer yes\nWST\n%expect-dialog 5\n";
  if (!file.empty()) s += "%file " + file + "\n%answer yes\n";
  return s + "%click " + std::to_string(button) + "\n-2.5,20\n<enter>\n";
}

TEST(SaveReason, EverySaveNamesTheRealReason) {
  const fs::path root = kes_testing::OwnFolder("kes_savereason");
  const fs::path module = root / "module";
  std::string why;
  ASSERT_TRUE(kes_testing::PrepareHostFolder(fs::path(KES_BINARY_DIR) / "apps/cadhost", module, &why)) << why;
  const std::string host = std::string(KES_BINARY_DIR) + "/apps/cadhost/cadhost";
  const std::string plate = std::string(KES_SOURCE_DIR) + "/testdata/demo/plate.dxf";
  const fs::path out = root / "out";
  struct Writer {
    const char* what;
    fs::path folder;       // where the file goes
    const char* file;      // its name there
    int button;            // WST's card dialog button, 0 for an option of the host
    const char* option;    // the host's save option
    const char* message;   // what the user is told
  } writers[] = {
      {"task to the card", module / "Work", "CN0.tsk", 210, "", "生成加工文件时,失败!"},
      {"task file", out, "chosen.tsk", 211, "", "生成加工文件时,失败!"},
      {"3B program", out, "chosen.3B", 212, "", "生成3B文件时,失败!"},
      {"drawing", out, "plate.kdw", 0, "--save", "cadhost: cannot save the drawing as "},
      {"DXF", out, "plate.dxf", 0, "--dxf-out", "cadhost: cannot write the DXF file "},
      {"picture", out, "plate.png", 0, "--png", "cadhost: cannot write "},
  };
  const SaveFailure failures[] = {SaveFailure::eFull, SaveFailure::eNearlyFull, SaveFailure::eDirectory,
                                  SaveFailure::eReadOnly};
  // The previous file: larger than the room left, so that neither a new file nor a backup fits.
  const std::string previous = "previous " + std::string(16384, 'p');
  for (const Writer& w : writers) {
    for (const SaveFailure failure : failures) {
      SCOPED_TRACE(std::string(w.what) + ": " + kes::test::ReasonOf(failure) +
                   (failure == SaveFailure::eNearlyFull ? ", 4 KiB left" : ""));
      fs::remove_all(w.folder);
      fs::create_directories(w.folder);
      const fs::path target = w.folder / w.file;
      const std::string script = (root / "send.scr").string();
      std::ofstream(script) << (w.button ? SendScript(w.button, w.button == 210 ? "" : target.string()) : "");
      const std::string mod = (module / "libkestrova.so").string(), t = target.string();
      const auto r = kes::test::RunFailingSave(failure, w.folder.string(), t, previous, [&] {
        if (chdir(root.c_str()) != 0) return;
        if (w.button)
          execl(host.c_str(), host.c_str(), plate.c_str(), "--module", mod.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        else
          execl(host.c_str(), host.c_str(), plate.c_str(), "--module", mod.c_str(), "--script", script.c_str(),
                w.option, t.c_str(), static_cast<char*>(nullptr));
      });
      EXPECT_EQ("", kes::test::FailedSaveFault(failure, r)) << r.err;
      if (r.status != 0) {
        EXPECT_TRUE(kes::test::MessageNamesReason(r.err, w.message, kes::test::ReasonOf(failure))) << r.err;
      }
    }
  }
}

}  // namespace

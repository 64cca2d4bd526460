// Writing a whole file so that readers only ever see the previous content or the whole new one.
#pragma once
#include <string>
#include <string_view>

namespace kes {

// Writes the bytes to a new temporary file in the target's folder, flushes (and with sync, forces
// to the disk) and closes it checking every step, then renames it over the target. On failure the
// target is as it was, the temporary file is gone, errno tells why and false is returned.
// The path is a Linux path (already mapped).
bool WriteFileReplacing(const std::string& path, std::string_view bytes, bool sync = true);

// The same written piece by piece: the new content goes to a temporary file in the target's folder
// and replaces the target only on Commit. Dropped without Commit (or after a failed Write), the
// temporary file is removed and the target is as it was. After a failure errno tells why.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& path, bool sync = true);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  bool Ok() const { return m_fd >= 0; }
  bool Write(std::string_view bytes);
  bool Commit();

 private:
  bool Fail();
  std::string m_path, m_tmp;
  int m_fd = -1;
  bool m_sync;
};

// True when the path (a Linux path, already mapped) names a regular file its owner may not write: a
// read-only file, which no save replaces, as on Windows. The mode is asked, not access(): the
// superuser may write any file, and anyone who may write the folder may rename a new file over it.
bool IsReadOnlyFile(const std::string& path);

// Removes the temporary files that writers of this file left when they died before putting them
// in place ("<name>.kes~<pid>.<n>" and "<name>.~<pid>" of processes that no longer run). Called
// by every save of the file; the temporary files of running writers are left alone.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace kes

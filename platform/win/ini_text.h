// The text of an INI file as lines, edited so that every line not touched keeps its bytes.
// Used by the profile functions and the registry store. Names and values cross this interface
// as UTF-8; on disk the file keeps its own encoding: a file that is valid UTF-8 with non-ASCII
// text stays UTF-8, any other file is GBK (new text is written in GBK unless the store asks
// for UTF-8).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kes {

class IniText {
 public:
  // Reads the file at a Linux path. False (errno set) when it cannot be read; the text is then
  // empty, ready to be filled and saved as a new file.
  bool Load(const std::string& path);
  // Writes the file through a temporary file in the same folder (errno set on failure).
  bool Save(const std::string& path) const;
  void SetPreferUtf8(bool utf8) { preferUtf8_ = utf8; }

  // Line index of the first section header named `section` (case-insensitive), or -1.
  int FindSection(std::string_view section) const;
  // Line index of the first key line named `key` in the section starting at sectionLine, or -1.
  int FindKey(int sectionLine, std::string_view key) const;
  // Value of a key line, as written (blanks around it removed), in UTF-8.
  std::string Value(int keyLine) const;

  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(int sectionLine) const;
  // The section's lines that are not comments or blank, blanks around them removed, in UTF-8.
  std::vector<std::string> SectionLines(int sectionLine) const;

  // Creates section and key as needed; an existing key's line is rewritten in place.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key line; true when it was there.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes the section header and every line up to the next section; true when it was there.
  bool DeleteSection(std::string_view section);

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string raw;  // bytes without the line end
    std::string eol;  // "\r\n", "\n" or "" for a last line without one
  };
  Kind Classify(const Line& line, std::string* name, std::string* value) const;
  std::string ToUtf8(std::string_view fileBytes) const;
  std::string FromUtf8(std::string_view utf8) const;
  int SectionEnd(int sectionLine) const;
  void InsertLine(size_t at, std::string raw);

  std::vector<Line> lines_;
  bool fileUtf8_ = false;   // the file's bytes are UTF-8 with some non-ASCII text
  bool preferUtf8_ = false;
};

// Holds an exclusive lock on the folder of a file while it is read, changed and written, so
// that writers in other processes do not lose each other's changes. Readers need no lock: a
// file is replaced whole by a rename.
class FolderLock {
 public:
  explicit FolderLock(const std::string& filePath);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// ASCII case-insensitive equality of UTF-8 strings.
bool EqualNoCaseAscii(std::string_view a, std::string_view b);

}  // namespace kes

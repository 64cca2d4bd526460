/*
 * Edits INI text as a flat list of raw lines, with no parsed tree beside it. Load splits the bytes
 * into lines_ and settles the encoding, Classify works out a line's meaning afresh for each query,
 * and Save joins the lines again. Line indexes tie the calls together: FindSection's result feeds
 * FindKey, whose result feeds Value, and -1 passes through as nothing found. Edits can insert or
 * erase lines, so an index taken before one may point elsewhere afterwards. IniText takes no lock
 * itself; that is the caller's part, with FolderLock.
 */
#include "platform/win/ini_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/win/codec.h"
#include "platform/win/replace_file.h"

namespace kes {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasNonAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

}  // namespace

FolderLock::FolderLock(const std::string& filePath) {
  size_t slash = filePath.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : filePath.substr(0, slash);
  // The folder is locked, not the file, because a rename puts a new inode under the file's name
  // and a lock on the old one would no longer keep writers apart. O_CLOEXEC keeps a program
  // started meanwhile from inheriting the descriptor and with it the lock.
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ >= 0) {
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IniText::Load(const std::string& path) {
  lines_.clear();
  fileUtf8_ = false;
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (errno == 0) errno = ENOENT;
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Plain ASCII leaves this false, since it reads the same either way; non-ASCII text added later
  // is then written as GBK unless preferUtf8_ is set.
  fileUtf8_ = HasNonAscii(bytes) && IsValidUtf8(bytes);
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    Line line;
    if (nl == std::string::npos) {
      line.raw = bytes.substr(pos);
      pos = bytes.size();
    } else {
      line.raw = bytes.substr(pos, nl - pos);
      line.eol = "\n";
      pos = nl + 1;
    }
    // The split was at the newline, so "a=1\r\n" arrives here as "a=1\r"; moving the carriage
    // return to eol lets Save write the same bytes back.
    if (!line.raw.empty() && line.raw.back() == '\r') {
      line.raw.pop_back();
      line.eol = line.eol.empty() ? "\r" : "\r\n";
    }
    lines_.push_back(std::move(line));
  }
  return true;
}

bool IniText::Save(const std::string& path) const {
  std::string bytes;
  for (const auto& l : lines_) bytes += l.raw + l.eol;
  return WriteFileReplacing(path, bytes, false);
}

std::string IniText::ToUtf8(std::string_view fileBytes) const {
  if (fileUtf8_ || !HasNonAscii(fileBytes)) return std::string(fileBytes);
  return GbkToUtf8(fileBytes);
}

std::string IniText::FromUtf8(std::string_view utf8) const {
  if (fileUtf8_ || preferUtf8_ || !HasNonAscii(utf8)) return std::string(utf8);
  return Utf8ToGbk(utf8);
}

// Decides by the first character after blanks. The outputs may be null and are written only for a
// kind that has them, so after Kind::Other they still hold what an earlier line left there.
IniText::Kind IniText::Classify(const Line& line, std::string* name, std::string* value) const {
  std::string_view t = line.raw;
  // This comes before Trim because the mark's bytes are not blanks and would hide a '[' or ';'
  // behind them.
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);  // a UTF-8 byte order mark
  t = Trim(t);
  if (t.empty() || t.front() == ';') return Kind::Other;
  if (t.front() == '[') {
    size_t close = t.find(']');
    // Both "[ab]x" and "[ab" give "ab": text after the bracket is ignored and a missing bracket is
    // accepted.
    std::string_view n = close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1);
    if (name) *name = ToUtf8(Trim(n));
    return Kind::Section;
  }
  // The first '=' splits, so "a=b=c" is key "a" with value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return Kind::Other;
  if (name) *name = ToUtf8(Trim(t.substr(0, eq)));
  if (value) *value = ToUtf8(Trim(t.substr(eq + 1)));
  return Kind::Key;
}

int IniText::FindSection(std::string_view section) const {
  std::string name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (Classify(lines_[i], &name, nullptr) == Kind::Section && EqualNoCaseAscii(name, section))
      return static_cast<int>(i);
  return -1;
}

int IniText::SectionEnd(int sectionLine) const {
  size_t i = static_cast<size_t>(sectionLine) + 1;
  while (i < lines_.size() && Classify(lines_[i], nullptr, nullptr) != Kind::Section) ++i;
  return static_cast<int>(i);
}

int IniText::FindKey(int sectionLine, std::string_view key) const {
  if (sectionLine < 0) return -1;
  std::string name;
  int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (Classify(lines_[i], &name, nullptr) == Kind::Key && EqualNoCaseAscii(name, key)) return i;
  return -1;
}

std::string IniText::Value(int keyLine) const {
  std::string value;
  if (keyLine >= 0 && static_cast<size_t>(keyLine) < lines_.size())
    Classify(lines_[keyLine], nullptr, &value);
  return value;
}

std::vector<std::string> IniText::SectionNames() const {
  std::vector<std::string> names;
  std::string name;
  for (const auto& l : lines_)
    if (Classify(l, &name, nullptr) == Kind::Section) names.push_back(name);
  return names;
}

std::vector<std::string> IniText::KeyNames(int sectionLine) const {
  std::vector<std::string> names;
  if (sectionLine < 0) return names;
  std::string name;
  int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (Classify(lines_[i], &name, nullptr) == Kind::Key) names.push_back(name);
  return names;
}

std::vector<std::string> IniText::SectionLines(int sectionLine) const {
  std::vector<std::string> out;
  if (sectionLine < 0) return out;
  int end = SectionEnd(sectionLine);
  std::string name, value;
  for (int i = sectionLine + 1; i < end; ++i) {
    Kind k = Classify(lines_[i], &name, &value);
    // Key lines are rebuilt, so "a = 1" comes out as "a=1"; other text, such as a line without
    // '=', is passed on trimmed.
    if (k == Kind::Key) out.push_back(name + "=" + value);
    else if (std::string_view t = Trim(lines_[i].raw); !t.empty() && t.front() != ';')
      out.push_back(ToUtf8(t));
  }
  return out;
}

void IniText::InsertLine(size_t at, std::string raw) {
  // The line before must end, or the new line would join it (a lone carriage return ends no line
  // for the reader).
  if (at > 0 && (lines_[at - 1].eol.empty() || lines_[at - 1].eol == "\r")) lines_[at - 1].eol = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(raw), "\r\n"});
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  int s = FindSection(section);
  if (s < 0) {
    InsertLine(lines_.size(), "[" + FromUtf8(section) + "]");
    InsertLine(lines_.size(), FromUtf8(key) + "=" + FromUtf8(value));
    return;
  }
  int k = FindKey(s, key);
  if (k >= 0) {
    // Keep the key as the file spells it, with its leading blanks.
    std::string& raw = lines_[k].raw;
    // With the value "2", "  Name = 1" becomes "  Name=2". The key is copied as file bytes without
    // conversion, and eol is left alone.
    size_t eq = raw.find('=');
    std::string keyPart(Trim(std::string_view(raw).substr(0, eq)));
    size_t lead = raw.find_first_not_of(" \t");
    raw = raw.substr(0, lead) + keyPart + "=" + FromUtf8(value);
    return;
  }
  // A new key goes after the section's last non-blank line.
  int at = SectionEnd(s);
  while (at - 1 > s && Trim(lines_[at - 1].raw).empty()) --at;
  // Blank lines before the next header stay below the new key: with "[a]", "x=1", "", "[b]" at 0
  // to 3, the insertion point drops from 3 to 2. In an empty section it stops just under the
  // header.
  InsertLine(static_cast<size_t>(at), FromUtf8(key) + "=" + FromUtf8(value));
}

bool IniText::DeleteKey(std::string_view section, std::string_view key) {
  int k = FindKey(FindSection(section), key);
  if (k < 0) return false;
  lines_.erase(lines_.begin() + k);
  return true;
}

bool IniText::DeleteSection(std::string_view section) {
  int s = FindSection(section);
  if (s < 0) return false;
  // SectionEnd gives the index of the next header or the end of the list, and erase stops before
  // it, so that header survives.
  lines_.erase(lines_.begin() + s, lines_.begin() + SectionEnd(s));
  return true;
}

}  // namespace kes

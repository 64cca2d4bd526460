// Windows paths onto the Linux file system: separators, drive letters, case-insensitive names.
#include "platform/win/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace kes {
namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string HomeDir() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// The entry of folder dir whose name equals name ignoring case; the smallest such name when
// several differ only in case, so that the choice does not depend on directory order.
bool FindNoCase(const std::string& dir, std::string_view name, std::string& found) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool any = false;
  while (dirent* e = readdir(d)) {
    std::string_view n = e->d_name;
    if (EqualNoCase(n, name) && (!any || n < found)) {
      found = std::string(n);
      any = true;
    }
  }
  closedir(d);
  return any;
}

}  // namespace

std::string DriveRoot(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string var = "KESTROVA_DRIVE_";
  var += up;
  std::string root;
  if (const char* v = std::getenv(var.c_str()); v && *v) {
    root = v;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
  }
  // A drive always exists on Windows: the default root folder is made on first use.
  std::string kestrova = HomeDir() + "/.kestrova";
  root = kestrova + "/drives/" + static_cast<char>(std::tolower(static_cast<unsigned char>(up)));
  struct stat st;
  if (stat(root.c_str(), &st) != 0) {
    mkdir(kestrova.c_str(), 0777);
    mkdir((kestrova + "/drives").c_str(), 0777);
    mkdir(root.c_str(), 0777);
  }
  return root;
}

std::string MapPath(std::string_view winPath) {
  std::string p(winPath);
  for (char& c : p)
    if (c == '\\') c = '/';

  // The fixed part that is not resolved: a drive root, "/" or nothing (relative path).
  std::string base;
  size_t pos = 0;
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
    base = DriveRoot(p[0]);
    pos = 2;
  } else if (!p.empty() && p[0] == '/') {
    base = "/";
    pos = 1;
  }

  std::vector<std::string_view> parts;
  std::string_view rest(p);
  rest.remove_prefix(pos);
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  bool trailingSlash = !p.empty() && p.back() == '/' && !parts.empty();

  std::string out = base;
  bool resolving = true;  // once a component is missing, the rest is kept as given
  for (const auto& part : parts) {
    std::string dir = out;
    if (!out.empty() && out.back() != '/') out += '/';
    std::string candidate = out + std::string(part);
    if (resolving && !Exists(candidate) && part != "." && part != "..") {
      std::string found;
      if (FindNoCase(dir, part, found)) candidate = out + found;
      else resolving = false;
    }
    out = candidate;
  }
  if (trailingSlash) out += '/';
  if (out.empty() && !p.empty()) out = base.empty() ? "." : base;
  return out;
}

}  // namespace kes

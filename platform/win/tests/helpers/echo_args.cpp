// Writes its arguments (after the program name) to the file named by $KES_ECHO_OUT, each
// followed by a '\0', and exits with the number of arguments.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* out = std::getenv("KES_ECHO_OUT");
  if (!out) return 100;
  std::FILE* f = std::fopen(out, "wb");
  if (!f) return 101;
  for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::char_traits<char>::length(argv[i]) + 1, f);
  std::fclose(f);
  return argc - 1;
}

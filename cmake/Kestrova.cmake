# Build helpers shared by every folder.

# Adds each listed sub-folder; a listed folder without a CMakeLists.txt is a configure error, so a
# moved or misspelt folder cannot drop its library and tests in silence.
macro(kes_subdirs)
  foreach(_d ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: listed folder '${_d}' has no CMakeLists.txt")
    endif()
    add_subdirectory(${_d})
  endforeach()
endmacro()

# Every dependency named like one of the project's libraries (platform_*, common_*, plugin_*,
# standalone_*) must be a target once all folders are read; kes_check_deps() runs at the end of
# the top-level list and stops the configure on the first one that is not.
set_property(GLOBAL PROPERTY KES_NAMED_DEPS "")
function(kes_note_deps owner)
  foreach(_d ${ARGN})
    if(_d MATCHES "^(platform|common|plugin|standalone)_")
      set_property(GLOBAL APPEND PROPERTY KES_NAMED_DEPS "${owner}:${_d}")
    endif()
  endforeach()
endfunction()
# Every folder below the layer folders that has a CMakeLists.txt must be reached through
# kes_subdirs; one its parent does not list would drop its library and tests in silence.
function(kes_check_tree)
  set(_reached)
  set(_todo ${CMAKE_SOURCE_DIR})
  while(_todo)
    list(POP_FRONT _todo _dir)
    list(APPEND _reached ${_dir})
    get_property(_subs DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _todo ${_subs})
  endwhile()
  set(_tops platform common plugin standalone apps)
  if(KES_BENCH)
    list(APPEND _tops bench)
  endif()
  foreach(_top ${_tops})
    file(GLOB_RECURSE _lists ${CMAKE_SOURCE_DIR}/${_top}/CMakeLists.txt)
    foreach(_l ${_lists})
      get_filename_component(_d ${_l} DIRECTORY)
      if(NOT _d IN_LIST _reached)
        message(FATAL_ERROR "${_d} has a CMakeLists.txt that no kes_subdirs lists")
      endif()
    endforeach()
  endforeach()
endfunction()

function(kes_check_deps)
  get_property(_all GLOBAL PROPERTY KES_NAMED_DEPS)
  foreach(_pair ${_all})
    string(REPLACE ":" ";" _p "${_pair}")
    list(GET _p 0 _owner)
    list(GET _p 1 _dep)
    if(NOT TARGET ${_dep})
      message(FATAL_ERROR "${_owner} depends on ${_dep}, which is not a target")
    endif()
  endforeach()
endfunction()

# kes_library(NAME <target> [SHARED] [DEPS <targets/libs>...] [SOURCES <extra>...])
# A library of every .cpp/.c in the calling folder (not its sub-folders), and, when the folder
# has a tests/ sub-folder, one GoogleTest executable <target>_tests of every .cpp in it.
function(kes_library)
  cmake_parse_arguments(K "SHARED" "NAME" "DEPS;SOURCES;TEST_DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(APPEND _src ${K_SOURCES})
  if(K_SHARED)
    add_library(${K_NAME} SHARED ${_src})
  elseif(_src)
    add_library(${K_NAME} STATIC ${_src})
  else()
    add_library(${K_NAME} INTERFACE)
  endif()
  kes_note_deps(${K_NAME} ${K_DEPS})
  if(KES_TESTS)
    kes_note_deps(${K_NAME}_tests ${K_TEST_DEPS})
  endif()
  if(_src)
    target_link_libraries(${K_NAME} PUBLIC ${K_DEPS})
  else()
    target_link_libraries(${K_NAME} INTERFACE ${K_DEPS})
  endif()
  if(KES_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB _tsrc CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(_tsrc)
      add_executable(${K_NAME}_tests ${_tsrc})
      target_link_libraries(${K_NAME}_tests PRIVATE ${K_NAME} ${K_TEST_DEPS} GTest::gtest GTest::gtest_main)
      kes_test_program(${K_NAME}_tests)
      gtest_discover_tests(${K_NAME}_tests DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "KES_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()

# kes_test_program(<target>): what every test program shares. It is part of kes_tests (what the
# sanitizer build builds), knows this checkout and its build folder (KES_SOURCE_DIR and
# KES_BINARY_DIR), and compiles its own sources at -Og: the code under test keeps the build's
# optimisation, the test code compiles in some 40% less time. (The sanitizer build keeps its
# own light optimisation for everything.)
function(kes_test_program target)
  add_dependencies(kes_tests ${target})
  kes_test_paths(${target} KES_SOURCE_DIR ${CMAKE_SOURCE_DIR} KES_BINARY_DIR ${CMAKE_BINARY_DIR})
  if(NOT KES_SANITIZE)
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# kes_tool_test(<test>...): a test that runs one of the project's tools (not a test program) gets
# what test programs give themselves: the project's fonts, a session of named kernel objects and
# a home folder (settings, default drive roots) of its own, so the user's files stay untouched.
function(kes_tool_test)
  foreach(_test ${ARGN})
    set(_home ${CMAKE_CURRENT_BINARY_DIR}/${_test}.home)
    file(MAKE_DIRECTORY ${_home})
    set_property(TEST ${_test} APPEND PROPERTY ENVIRONMENT
      "FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/cmake/fonts.conf" "KESTROVA_OBJECT_NAMESPACE=test.${_test}"
      "HOME=${_home}" "XDG_CONFIG_HOME=${_home}/config")
  endforeach()
endfunction()

# kes_test_paths(<target> <NAME> <path> [<NAME> <path>]...)
# The test or benchmark program <target> reads each path as the macro NAME (a const char*); a
# path may be a generator expression such as $<TARGET_FILE:prog>. The paths go into one small
# generated source of the program, never into a compile line (see cmake/KesTestPaths.h).
function(kes_test_paths target)
  get_target_property(_done ${target} KES_TEST_PATHS_SOURCE)
  if(NOT _done)
    set(_gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
    file(GENERATE OUTPUT ${_gen} CONTENT
"// Generated by the build: the paths ${target} reads through kesTestPath.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
struct Row {
  const char* name;
  const char* path;
};
const Row kRows[] = {
$<JOIN:$<TARGET_GENEX_EVAL:${target},$<TARGET_PROPERTY:${target},KES_TEST_PATHS>>,\n>
};
}  // namespace

const char* kesTestPath(const char* name) {
  for (const Row& row : kRows)
    if (std::strcmp(row.name, name) == 0) return row.path;
  return \"\";
}

// Named kernel objects (controller status words, events, position blocks) are shared machine-wide;
// each test process works in a session of its own unless its caller chose one, so test programs
// running side by side never see each other's. The programs a test starts inherit the session.
// Fonts are the project's (cmake/fonts.conf: the faces scripts/setup installs, the families asked
// for bound to one face each), so that fonts installed on the machine change no test's result.
namespace {
const bool kOwnSession = [] {
  if (std::getenv(\"KESTROVA_OBJECT_NAMESPACE\") == nullptr)
    setenv(\"KESTROVA_OBJECT_NAMESPACE\", (\"test.\" + std::to_string(getpid())).c_str(), 1);
  setenv(\"FONTCONFIG_FILE\", R\"kespath(${CMAKE_SOURCE_DIR}/cmake/fonts.conf)kespath\", 1);
  return true;
}();

// The user's settings (the registry file under the config folder) and the default roots of the
// drive letters are the user's: a test process and the programs it starts keep theirs in a folder
// of the process's own, removed when the process ends, unless the caller chose them.
std::string g_ownHome;
pid_t g_ownHomePid = 0;
const bool kOwnHome = [] {
  const char* tmp = std::getenv(\"TMPDIR\");
  g_ownHome = std::string(tmp && *tmp ? tmp : \"/tmp\") + \"/kes-test-home.\" + std::to_string(getpid());
  g_ownHomePid = getpid();
  std::filesystem::remove_all(g_ownHome);
  if (std::getenv(\"XDG_CONFIG_HOME\") == nullptr) setenv(\"XDG_CONFIG_HOME\", (g_ownHome + \"/config\").c_str(), 1);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string var = std::string(\"KESTROVA_DRIVE_\") + letter;
    if (std::getenv(var.c_str()) != nullptr) continue;
    const std::string root = g_ownHome + \"/drives/\" + static_cast<char>(letter - 'A' + 'a');
    std::filesystem::create_directories(root);
    setenv(var.c_str(), root.c_str(), 1);
  }
  std::atexit([] {
    // A forked child that ends through exit() leaves its parent's folder alone.
    if (getpid() == g_ownHomePid) {
      std::error_code ec;
      std::filesystem::remove_all(g_ownHome, ec);
    }
  });
  return true;
}();
}  // namespace
")
    target_sources(${target} PRIVATE ${_gen})
    set_target_properties(${target} PROPERTIES KES_TEST_PATHS_SOURCE ${_gen})
    target_compile_options(${target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/KesTestPaths.h")
  endif()
  while(ARGN)
    list(POP_FRONT ARGN _name _path)
    # A raw string literal: quotes and backslashes in a path stay as they are.
    set_property(TARGET ${target} APPEND PROPERTY KES_TEST_PATHS "    {\"${_name}\", R\"kespath(${_path})kespath\"},")
    target_compile_definitions(${target} PRIVATE "${_name}=kesTestPath(\"${_name}\")")
  endwhile()
endfunction()

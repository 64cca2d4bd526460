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
      target_link_libraries(${K_NAME}_tests PRIVATE ${K_NAME} ${K_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(${K_NAME}_tests PRIVATE
        KES_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KES_BINARY_DIR="${CMAKE_BINARY_DIR}")
      gtest_discover_tests(${K_NAME}_tests DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES ENVIRONMENT "KES_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
  endif()
endfunction()

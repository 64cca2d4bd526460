# Build helpers shared by every folder.

# Adds each listed sub-folder that has a CMakeLists.txt of its own.
macro(kes_subdirs)
  foreach(_d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()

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

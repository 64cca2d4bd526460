# common/ is what both programs share: it may include common/ and platform/ but never plugin/,
# standalone/ or the host CAD stand-in platform/cad/. kes_check_common_includes(<folder>) fails
# with the offending lines when a source or header under the folder includes one of those.
# Run as a script (cmake -DCOMMON_DIR=<folder> -DSTAMP=<file> -P CommonLayer.cmake) it does the
# same check at build time and touches the stamp when it passes.

function(kes_check_common_includes dir)
  file(GLOB_RECURSE _files ${dir}/*.h ${dir}/*.hpp ${dir}/*.cpp ${dir}/*.c ${dir}/*.inc)
  set(_bad)
  foreach(_f ${_files})
    file(STRINGS ${_f} _lines REGEX "^[ \t]*#[ \t]*include")
    foreach(_l ${_lines})
      if(_l MATCHES "[<\"]([^<>\"]*/)?(plugin|standalone|platform/cad)/")
        file(RELATIVE_PATH _rel ${dir}/.. ${_f})
        string(STRIP "${_l}" _l)
        list(APPEND _bad "  ${_rel}: ${_l}")
      endif()
    endforeach()
  endforeach()
  if(_bad)
    list(JOIN _bad "\n" _text)
    message(FATAL_ERROR "common/ includes what it must not (plugin/, standalone/, platform/cad/):\n${_text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND COMMON_DIR)
  kes_check_common_includes(${COMMON_DIR})
  if(STAMP)
    file(TOUCH ${STAMP})
  endif()
endif()

# Checks what the engine's package installed under PREFIX:
# - include/ holds one folder, csvtable/, so that no bare rtl/ or db/ can
#   collide with another library's headers;
# - the headers installed are exactly those that csvtable/csvtable.h
#   includes, directly or through another installed header: nothing a user
#   cannot reach (the engine's internals) is installed;
# - the libraries carry none of the programs' pieces (module path, exit
#   code, ANSI code page) and no test doubles.
#   cmake -DPREFIX=DIR -DNM=nm -P check_installed_package.cmake
cmake_policy(VERSION 3.25)
set(include_root "${PREFIX}/include")
file(GLOB top RELATIVE "${include_root}" "${include_root}/*")
if(NOT top STREQUAL "csvtable")
  message(FATAL_ERROR "include/ holds [${top}], where it should hold csvtable/ alone")
endif()

set(root "${include_root}/csvtable")
file(GLOB_RECURSE installed RELATIVE "${root}" "${root}/*")
set(reached)
set(pending "csvtable/csvtable.h")
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST reached)
    continue()
  endif()
  list(APPEND reached "${header}")
  if(NOT EXISTS "${root}/${header}")
    message(FATAL_ERROR "${header} is included but not installed")
  endif()
  file(STRINGS "${root}/${header}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    list(APPEND pending "${included}")
  endforeach()
endwhile()
foreach(header ${installed})
  if(NOT header IN_LIST reached)
    message(FATAL_ERROR "${header} is installed, but csvtable/csvtable.h does not reach it")
  endif()
endforeach()

file(GLOB libraries "${PREFIX}/lib/*.a" "${PREFIX}/lib/*.lib")
if(NOT libraries)
  message(FATAL_ERROR "no libraries under ${PREFIX}/lib")
endif()
foreach(library ${libraries})
  execute_process(COMMAND "${NM}" -C --defined-only "${library}" OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  foreach(piece ModuleFileName SetExitCode IsLeadByte Utf8FromAnsi AnsiFromUtf8 "rtl::testing::"
                InMemoryFileSystem FaultInjectingFileSystem)
    string(FIND "${symbols}" "${piece}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${library} carries ${piece}, which is no part of the engine")
    endif()
  endforeach()
endforeach()

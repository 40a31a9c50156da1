# The README's "Start here" section names places of the source tree for a
# newcomer to begin with; a place that moved or was renamed must fail here,
# not mislead the next reader.
#   cmake -DREADME=FILE -DSOURCE=DIR -P check_readme_places.cmake
# In the section:
# - every path, in backticks or in the picture of the layers, exists (a path
#   under build/ is made by a build and is not looked for; * matches as in a
#   shell);
# - in a row of a table that names files, every name in backticks that is
#   no path (a function, a class, a constant: `TForm1::ProcessList`) stands
#   in one of those files as a whole word.
cmake_policy(VERSION 3.25)
file(READ "${README}" readme)

string(FIND "${readme}" "\n### Start here\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README}: no section \"### Start here\"")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(SUBSTRING "${section}" 1 -1 section)
string(REGEX MATCH "\n##[#]? [^\n]*" next "${section}")
if(next)
  string(FIND "${section}" "${next}" end)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()

set(failures "")
set(paths 0)
set(names 0)

# Whether path names files or folders of the source tree; a path of a build
# folder, or a pattern, is taken as it stands.
function(check_path path)
  string(REGEX REPLACE "[.,:;]+$" "" path "${path}")
  if(path MATCHES "^build/")
    return()
  endif()
  string(REGEX REPLACE "/$" "" pattern "${path}")
  file(GLOB matches LIST_DIRECTORIES true "${SOURCE}/${pattern}")
  if(NOT matches)
    set(failures "${failures}\n  no such file or folder: ${path}" PARENT_SCOPE)
  endif()
endfunction()

# The section line by line; a line inside a fenced block is the picture or
# commands.
string(REPLACE ";" "\\;" section "${section}")
string(REPLACE "\n" ";" lines "${section}")
set(fenced FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^```")
    if(fenced)
      set(fenced FALSE)
    else()
      set(fenced TRUE)
    endif()
    continue()
  endif()
  if(fenced)
    # The picture: words with a slash that begin with a folder name.
    string(REGEX MATCHALL "(^|[ (])[a-z_]+/[A-Za-z0-9_./*]*" words "${line}")
    foreach(word IN LISTS words)
      string(STRIP "${word}" word)
      string(REGEX REPLACE "^\\(" "" word "${word}")
      check_path("${word}")
      math(EXPR paths "${paths} + 1")
    endforeach()
    continue()
  endif()
  string(REGEX MATCHALL "`[^`]+`" quoted "${line}")
  set(row_files "")
  set(row_names "")
  foreach(item IN LISTS quoted)
    string(REGEX REPLACE "^`(.*)`$" "\\1" item "${item}")
    # A command names its program first.
    string(REGEX REPLACE " .*" "" first "${item}")
    if(first MATCHES "/")
      check_path("${first}")
      math(EXPR paths "${paths} + 1")
      if(NOT first MATCHES "/$" AND EXISTS "${SOURCE}/${first}")
        list(APPEND row_files "${SOURCE}/${first}")
      endif()
    elseif(item MATCHES "^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
      list(APPEND row_names "${item}")
    endif()
  endforeach()
  if(NOT line MATCHES "^\\|" OR NOT row_files)
    continue()
  endif()
  foreach(name IN LISTS row_names)
    math(EXPR names "${names} + 1")
    set(found FALSE)
    foreach(file IN LISTS row_files)
      file(READ "${file}" content)
      string(REGEX MATCH "[^A-Za-z0-9_:]${name}[^A-Za-z0-9_]" word "${content}")
      if(word)
        set(found TRUE)
      endif()
    endforeach()
    if(NOT found)
      set(failures "${failures}\n  ${name} is in none of ${row_files}")
    endif()
  endforeach()
endforeach()

if(paths EQUAL 0 OR names EQUAL 0)
  message(FATAL_ERROR "${README}: the Start here section names no place (${paths} paths, ${names} names)")
endif()
if(failures)
  message(FATAL_ERROR "${README}, Start here:${failures}")
endif()
message(STATUS "README Start here: ${paths} paths and ${names} names found")

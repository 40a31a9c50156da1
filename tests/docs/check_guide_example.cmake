# Runs one example program of a guide in a fresh folder and compares what it
# prints with the output block (```text) that the guide shows right after
# the example's code, which must be the example file as it is (```cpp). The
# program runs in that folder, beside the data files of the examples
# (DATA/*.csv, which the guide shows too), with a folder of its own inside
# it as its argument (a program may remove that one; Windows keeps a
# process's working folder from being removed).
#   cmake -DGUIDE=FILE -DSOURCE=FILE -DPROGRAM=FILE -DFOLDER=DIR [-DDATA=DIR] [-DEMULATOR=CMD] -P check_guide_example.cmake
cmake_policy(VERSION 3.25)
file(READ "${GUIDE}" guide)
file(READ "${SOURCE}" source)
get_filename_component(source_name "${SOURCE}" NAME)

set(code_block "```cpp\n${source}```\n")
string(FIND "${guide}" "${code_block}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${GUIDE} does not show ${source_name} as it is (in a ```cpp block)")
endif()
string(LENGTH "${code_block}" length)
math(EXPR after "${at} + ${length}")
string(SUBSTRING "${guide}" ${after} -1 rest)
string(FIND "${rest}" "```" next_block)
string(FIND "${rest}" "```text\n" output_block)
if(output_block EQUAL -1 OR NOT output_block EQUAL next_block)
  message(FATAL_ERROR "${GUIDE} shows no output (a ```text block) right after ${source_name}")
endif()
math(EXPR output_start "${output_block} + 8")
string(SUBSTRING "${rest}" ${output_start} -1 rest)
string(FIND "${rest}" "```\n" output_end)
string(SUBSTRING "${rest}" 0 ${output_end} expected)

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
if(DATA)
  file(GLOB data_files "${DATA}/*.csv")
  if(data_files)
    file(COPY ${data_files} DESTINATION "${FOLDER}")
  endif()
endif()
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" "${FOLDER}/work" WORKING_DIRECTORY "${FOLDER}"
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${source_name} ended with ${result}:\n${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${source_name} printed:\n${output}\nwhere ${GUIDE} shows:\n${expected}")
endif()

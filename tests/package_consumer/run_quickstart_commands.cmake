# Runs the guide's build-contacts.sh in a fresh folder that holds the
# quickstart's files alone, against the engine installed under PREFIX. The
# program works in the folder's own temporary folder.
#   cmake -DEXAMPLES=DIR -DPREFIX=DIR -DFOLDER=DIR -P run_quickstart_commands.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/tmp")
file(COPY "${EXAMPLES}/CMakeLists.txt" "${EXAMPLES}/contacts.cpp" "${EXAMPLES}/build-contacts.sh" DESTINATION "${FOLDER}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${FOLDER}/tmp" sh build-contacts.sh "${PREFIX}"
  WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "build-contacts.sh ended with ${result}:\n${output}\n${errors}")
endif()
if(NOT EXISTS "${FOLDER}/tmp/contacts-demo/contacts.csv")
  message(FATAL_ERROR "the quickstart wrote no contacts.csv:\n${output}")
endif()

# Runs the guide's build-quickstart.sh in a fresh folder that holds the
# quickstart's files alone, against the engine installed under PREFIX: it
# builds both programs and runs the one that reads people.csv.
#   cmake -DEXAMPLES=DIR -DPREFIX=DIR -DFOLDER=DIR -P run_quickstart_commands.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY "${EXAMPLES}/CMakeLists.txt" "${EXAMPLES}/people.cpp" "${EXAMPLES}/people.csv" "${EXAMPLES}/contacts.cpp"
          "${EXAMPLES}/build-quickstart.sh" DESTINATION "${FOLDER}")
execute_process(COMMAND sh build-quickstart.sh "${PREFIX}"
  WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "build-quickstart.sh ended with ${result}:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "Ann Archer lives in Oslo. Prefers email\nBob Baker lives in a city not given. No note.\nCy \"the\" Carter lives in Lima, Peru. Call after 6 pm,\nnot on Sundays\n")
  message(FATAL_ERROR "the quickstart did not read people.csv:\n${output}")
endif()
if(NOT EXISTS "${FOLDER}/build/contacts" AND NOT EXISTS "${FOLDER}/build/contacts.exe")
  message(FATAL_ERROR "build-quickstart.sh built no contacts program:\n${output}")
endif()

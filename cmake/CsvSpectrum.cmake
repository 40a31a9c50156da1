# The csv-spectrum suite (the npm package csv-spectrum): CSV files as other
# programs write them, each with the JSON it must read as. It is test data,
# fetched with npm into the build tree when a build is configured (npm's
# cache serves later builds), never kept in the repository. scripts/setup
# installs npm. APPCLOSER_CSV_SPECTRUM is the package's folder; when npm
# cannot fetch it, the test that reads it fails and says so.
set(APPCLOSER_CSV_SPECTRUM_VERSION 2.0.0)
set(_csv_spectrum_prefix ${CMAKE_BINARY_DIR}/csv-spectrum-${APPCLOSER_CSV_SPECTRUM_VERSION})
set(APPCLOSER_CSV_SPECTRUM ${_csv_spectrum_prefix}/node_modules/csv-spectrum)
if(NOT EXISTS ${APPCLOSER_CSV_SPECTRUM}/csvs)
  find_program(APPCLOSER_NPM npm)
  if(APPCLOSER_NPM)
    execute_process(
      COMMAND ${APPCLOSER_NPM} install --no-save --no-audit --no-fund --no-package-lock
              --prefix ${_csv_spectrum_prefix} csv-spectrum@${APPCLOSER_CSV_SPECTRUM_VERSION}
      RESULT_VARIABLE _csv_spectrum_result OUTPUT_QUIET ERROR_VARIABLE _csv_spectrum_error TIMEOUT 300)
  endif()
  if(NOT EXISTS ${APPCLOSER_CSV_SPECTRUM}/csvs)
    message(WARNING "csv-spectrum ${APPCLOSER_CSV_SPECTRUM_VERSION} could not be fetched with npm "
                    "(${_csv_spectrum_error}): the test csv_spectrum_tests fails until it is")
  endif()
endif()

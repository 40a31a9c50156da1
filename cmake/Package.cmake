# The table engine as a package a C++ project can take: `cmake --install`
# puts the run-time, the dataset framework and the engine (their static
# libraries and the headers a user includes, under include/csvtable/) under a
# prefix, with a CMake package:
#   find_package(csvtable REQUIRED)
#   target_link_libraries(app PRIVATE csvtable::csvtable)
# APPCLOSER_ENGINE_ONLY builds these libraries alone.
include(CMakePackageConfigHelpers)

install(TARGETS rtl db csvtable_values csvtable EXPORT csvtableTargets ARCHIVE DESTINATION lib)
install(EXPORT csvtableTargets NAMESPACE csvtable:: DESTINATION lib/cmake/csvtable)

set(_package_config ${CMAKE_CURRENT_BINARY_DIR}/csvtableConfig.cmake)
# The engine loads a large file's lines on threads: a user links them too.
file(WRITE ${_package_config}
  "include(CMakeFindDependencyMacro)\nfind_dependency(Threads)\n"
  "include(\"\${CMAKE_CURRENT_LIST_DIR}/csvtableTargets.cmake\")\n")
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/csvtableConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${_package_config} ${CMAKE_CURRENT_BINARY_DIR}/csvtableConfigVersion.cmake
  DESTINATION lib/cmake/csvtable)

# How the project's libraries see each other's headers.
#
# Code includes a header by its library's folder: "csvtable/csv_dataset.h".
# The repository root is on no include path: each library gets a folder of
# its own under the build tree that holds only a link named after its source
# folder, and that folder is its include path. A target therefore sees its
# own headers and those of the libraries it links, and nothing of a layer
# above it. The paths are quote-only paths (-iquote): a project folder such as
# sys/ can never stand in for a system header like <sys/stat.h>.

# Where the engine's headers are installed, under the prefix.
set(APPCLOSER_INSTALL_INCLUDE_DIR include/csvtable)

# Makes the headers of folder (a folder of the repository) visible to target
# and to whatever links it. Installed, they lie in a folder of the package's
# own, include/csvtable/<folder>/, and include/csvtable is the include path:
# a user writes the same #include lines as the tree ("csvtable/csv_dataset.h").
function(appcloser_expose_headers target folder)
  get_filename_component(name ${folder} NAME)
  set(stage ${CMAKE_BINARY_DIR}/headers/${target})
  set(link ${stage}/${name})
  if(NOT EXISTS ${link})
    file(MAKE_DIRECTORY ${stage})
    # A host without symbolic links gets a copy (made again by a fresh configure).
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC COPY_ON_ERROR)
  endif()
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_compile_options(${target} ${scope} "$<BUILD_INTERFACE:-iquote${stage}>")
  if(NOT type STREQUAL "EXECUTABLE")
    target_include_directories(${target} ${scope} "$<INSTALL_INTERFACE:${APPCLOSER_INSTALL_INCLUDE_DIR}>")
  endif()
endfunction()

# The headers of target that a user of the installed package includes (its
# public surface); the library's other headers are its internals and are not
# installed.
function(appcloser_public_headers target folder)
  foreach(header ${ARGN})
    install(FILES ${PROJECT_SOURCE_DIR}/${folder}/${header} DESTINATION ${APPCLOSER_INSTALL_INCLUDE_DIR}/${folder})
  endforeach()
endfunction()

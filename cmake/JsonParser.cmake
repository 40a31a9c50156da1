# nlohmann's JSON parser (Debian's nlohmann-json3-dev, header-only), for the
# tests that read the list checker's JSON. The cross build must not see the
# host's /usr/include as a whole, so every build gets a folder that holds the
# parser's headers alone.
set(_json_parser_root ${CMAKE_BINARY_DIR}/json-parser-include)
file(MAKE_DIRECTORY ${_json_parser_root})
file(CREATE_LINK /usr/include/nlohmann ${_json_parser_root}/nlohmann SYMBOLIC)
add_library(json_parser INTERFACE)
target_include_directories(json_parser SYSTEM INTERFACE ${_json_parser_root})

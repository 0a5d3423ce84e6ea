# The browser build (emscripten): the libraries the checking library needs, as the browser gets
# them. nlohmann-json is Debian's, its headers in a folder of their own so that no header of
# the machine's C library comes along; zlib, libcsv and libxlsxwriter are built from Debian's
# sources by tools/web_libraries.sh into BANDOMAT_WEB_PREFIX.
set(BANDOMAT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/prefix"
    CACHE PATH "Where tools/web_libraries.sh put the libraries built for the browser")
list(APPEND CMAKE_FIND_ROOT_PATH "${BANDOMAT_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BANDOMAT_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(bandomat_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${bandomat_web_include}")
if(NOT EXISTS "${bandomat_web_include}/nlohmann")
    file(CREATE_LINK /usr/include/nlohmann "${bandomat_web_include}/nlohmann" SYMBOLIC)
endif()
set(bandomat_web_cmake "${CMAKE_BINARY_DIR}/web-cmake")
file(WRITE "${bandomat_web_cmake}/nlohmann_jsonConfig.cmake"
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
     "        INTERFACE_INCLUDE_DIRECTORIES \"${bandomat_web_include}\")\n"
     "endif()\n")
file(WRITE "${bandomat_web_cmake}/nlohmann_jsonConfigVersion.cmake"
     "set(PACKAGE_VERSION 3.11.2)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR "${bandomat_web_cmake}" CACHE PATH "" FORCE)

# C++ exceptions as WebAssembly's own, as every current browser runs them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The hardening flags of Debian's release builds (what `dpkg-buildflags` gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified C library calls, stack protector, format
# string checks, read-only relocations bound at start (relro, bindnow) and position-independent
# executables. Included from the root CMakeLists.txt before any target is made, so every
# target gets them. On by default for optimised builds; off for sanitizer and fuzzer builds
# (their instrumentation replaces the fortified calls) and for Debug (fortify needs -O1 or
# more).
include(CheckPIESupported)

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND NOT BANDOMAT_SANITIZE AND NOT BANDOMAT_FUZZ)
    set(bandomat_hardening_default ON)
else()
    set(bandomat_hardening_default OFF)
endif()
option(BANDOMAT_HARDENING
       "Build with Debian's release hardening flags (fortify, stack protector, relro, bindnow, PIE)"
       ${bandomat_hardening_default})

if(BANDOMAT_HARDENING)
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                        -Werror=format-security)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    check_pie_supported(OUTPUT_VARIABLE bandomat_pie_message LANGUAGES CXX)
    if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
        message(WARNING "BANDOMAT_HARDENING: the linker makes no PIE: ${bandomat_pie_message}")
    endif()
endif()

# Installation and the Debian package. Installs the program, its desktop entry, its icon in the
# hicolor sizes, the AppStream metainfo and the example machines:
#
#   cmake --install <build> --prefix /usr/local
#   cpack --config <build>/CPackConfig.cmake     # bandomat_<version>_<arch>.deb
#
# Included from the root CMakeLists.txt only when the window (the bandomat target) is built.
include(GNUInstallDirs)

set(BANDOMAT_APP_ID de.bandomat.Bandomat)

install(TARGETS bandomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/${BANDOMAT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${BANDOMAT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# data/icons/bandomat_<size>.png and bandomat.svg, named after the application id.
foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${CMAKE_SOURCE_DIR}/data/icons/bandomat_${size}.png)
    if(EXISTS ${icon})
        install(FILES ${icon}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${BANDOMAT_APP_ID}.png)
    endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/data/icons/bandomat.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/bandomat.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${BANDOMAT_APP_ID}.svg)
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bandomat/examples
        FILES_MATCHING PATTERN "*.tur" PATTERN "README.md")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bandomat)
# The README's picture of the window, beside it as the README links it.
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bandomat/docs)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bandomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Bandomat-Team")
set(CPACK_PACKAGE_CONTACT "Bandomat-Team <team@bandomat.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turing machine teaching program / Turingmaschinen-Lernprogramm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Bandomat-Team <team@bandomat.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from dpkg-shlibdeps (dpkg-dev); the fonts the window's faces
# are replaced with are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The long description, English, then German; CPack puts the summary line in front.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Bandomat teaches how a Turing machine works. Pupils and teachers build a
machine in one German-language window (alphabet, states, transition
table), type a word onto a tape of 401 cells and watch the machine work
step by step in two visible phases, with a German protocol of every step.
Machines are saved as .tur files; example machines are included.

Bandomat ist ein Lernprogramm für Turingmaschinen. Schülerinnen, Schüler
und Lehrkräfte bauen in einem Fenster eine Maschine (Alphabet, Zustände,
Übergangstabelle), schreiben ein Wort auf ein Band mit 401 Feldern und
sehen zu, wie die Maschine Schritt für Schritt in den Phasen „Lesen“ und
„Reagieren“ arbeitet, mit einem Protokoll jedes Schritts. Maschinen werden
als .tur-Dateien gespeichert; Beispielmaschinen liegen bei.")
include(CPack)

# The check of what is installed and packaged (tools/check_install.sh on this build, about ten
# seconds: install into a temporary prefix, validate, start the installed program, cpack).
if(BANDOMAT_TESTS)
    find_program(BANDOMAT_DPKG_DEB dpkg-deb)
    if(BANDOMAT_DPKG_DEB)
        add_test(NAME install_check
                 COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_install.sh ${CMAKE_BINARY_DIR}
                         --no-build)
        set_tests_properties(install_check PROPERTIES LABELS packaging TIMEOUT 120)
    endif()
endif()

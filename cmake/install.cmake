# Installation and the Debian package. Installs the program (and the command-line program when
# it is built), the man pages, the desktop entry, the MIME type of .tur files, the icon in the
# hicolor sizes, the AppStream metainfo, the example machines, the licence and the changelogs:
#
#   cmake --install <build> --prefix /usr/local
#   cpack --config <build>/CPackConfig.cmake     # bandomat_<version>-<release>_<arch>.deb
#
# Included from the root CMakeLists.txt only when the window (the bandomat target) is built.
include(GNUInstallDirs)

set(BANDOMAT_APP_ID de.bandomat.Bandomat)

install(TARGETS bandomat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/data/${BANDOMAT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${BANDOMAT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The checking window's entry, which opens .tur files, when it is built.
if(TARGET bandomat-pruefen)
    install(FILES ${CMAKE_SOURCE_DIR}/data/de.bandomat.Pruefen.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
# The MIME type application/x-bandomat-machine of *.tur, which the desktop entry opens.
install(FILES ${CMAKE_SOURCE_DIR}/data/${BANDOMAT_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${BANDOMAT_APP_ID}.xml)

# Files installed gzip'ed as Debian wants them (-9 for the smallest, -n for the same bytes on
# every build: no name, no time stamp). Made at configure time, so any build target installs
# them; a change of a source file configures again.
find_program(BANDOMAT_GZIP gzip REQUIRED)
function(bandomat_gzip source output)
    get_filename_component(output_dir ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${output_dir})
    execute_process(COMMAND ${BANDOMAT_GZIP} -9n -c ${source} OUTPUT_FILE ${output}
                    RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
        message(FATAL_ERROR "gzip of ${source} failed: ${gzip_status}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

# The man pages: every data/man/*.1 (bandomat.1, bandomat-cli.1, ...).
file(GLOB BANDOMAT_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/man/*.1)
foreach(page ${BANDOMAT_MAN_PAGES})
    get_filename_component(page_name ${page} NAME)
    bandomat_gzip(${page} ${CMAKE_BINARY_DIR}/man/${page_name}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page_name}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# data/icons/bandomat_<size>.png and bandomat.svg, named after the application id.
foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${CMAKE_SOURCE_DIR}/data/icons/bandomat_${size}.png)
    if(EXISTS ${icon})
        install(FILES ${icon}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME ${BANDOMAT_APP_ID}.png)
    endif()
endforeach()
# The checking window's icon, the tape with a check mark: data/icons/bandomat-pruefen_<size>.png.
if(TARGET bandomat-pruefen)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${CMAKE_SOURCE_DIR}/data/icons/bandomat-pruefen_${size}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                RENAME de.bandomat.Pruefen.png)
    endforeach()
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/bandomat-pruefen.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME de.bandomat.Pruefen.svg)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/data/icons/bandomat.svg)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/bandomat.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${BANDOMAT_APP_ID}.svg)
endif()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bandomat/examples
        FILES_MATCHING PATTERN "*.tur" PATTERN "README.md")
set(BANDOMAT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/bandomat)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${BANDOMAT_DOC_DIR})
# The licence in Debian's machine-readable form (it points to the GPL-3 text of
# /usr/share/common-licenses), the changes of each version and the package's own changelog.
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright DESTINATION ${BANDOMAT_DOC_DIR})
bandomat_gzip(${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_BINARY_DIR}/doc/changelog.gz)
bandomat_gzip(${CMAKE_SOURCE_DIR}/data/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
        DESTINATION ${BANDOMAT_DOC_DIR})
# lintian's one tag that does not apply to this package, with the reason in the file.
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME bandomat)
# The README's pictures (the two windows and a state diagram), beside it as the README links
# them; tools/check_install.sh checks that every picture it shows is here.
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png ${CMAKE_SOURCE_DIR}/docs/pruefen.png
              ${CMAKE_SOURCE_DIR}/docs/diagram_binaer_plus_eins.png
        DESTINATION ${BANDOMAT_DOC_DIR}/docs)
# The two browser pages, side by side as the checking page's "Im Bandomat öffnen" expects them,
# when tools/build_web.sh has built them (tools/test.sh does), and the checking page's picture
# in the README.
install(FILES ${CMAKE_SOURCE_DIR}/build-web/bandomat-pruefen.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bandomat OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/build-web/bandomat.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bandomat OPTIONAL)
install(FILES ${CMAKE_SOURCE_DIR}/docs/pruefen_web.png ${CMAKE_SOURCE_DIR}/docs/bandomat_web.png
        DESTINATION ${BANDOMAT_DOC_DIR}/docs)
# The machine files' format, which the README links.
install(FILES ${CMAKE_SOURCE_DIR}/docs/tur_format.md DESTINATION ${BANDOMAT_DOC_DIR}/docs)

# The programs this build installs, one a line, for tools/check_install.sh: the window, and the
# command-line program when its target is built (cli/CMakeLists.txt installs it).
set(BANDOMAT_PROGRAMS bandomat)
if(TARGET bandomat-cli)
    list(APPEND BANDOMAT_PROGRAMS bandomat-cli)
endif()
if(TARGET bandomat-pruefen)
    list(APPEND BANDOMAT_PROGRAMS bandomat-pruefen)
endif()
list(JOIN BANDOMAT_PROGRAMS "\n" programs_lines)
file(WRITE ${CMAKE_BINARY_DIR}/installed_programs.txt "${programs_lines}\n")
# A stripped install (cpack, cmake --install --strip) also drops the compilers' version notes
# (.comment) from the programs, as Debian's own packages do. Runs after every install rule of
# the programs, this file being included after the folders that define them.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(program ${BANDOMAT_PROGRAMS})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bandomat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision, as in the first line of data/debian/changelog: 1.0.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Bandomat-Team")
set(CPACK_PACKAGE_CONTACT "Bandomat-Team <team@bandomat.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turing machine teaching program / Turingmaschinen-Lernprogramm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Bandomat-Team <team@bandomat.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt, C++ and Graphviz libraries come from dpkg-shlibdeps (dpkg-dev). Named here is what
# the programs load without linking it: the fonts the window's faces are replaced with, and
# Qt's German translations of its dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-symbola, qt6-translations-l10n")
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
if(TARGET bandomat-cli)
    string(APPEND CPACK_DEBIAN_PACKAGE_DESCRIPTION "

bandomat-cli runs and checks .tur machines on the command line and draws
their state diagrams (with Graphviz).

bandomat-cli lässt .tur-Maschinen auf der Kommandozeile laufen, prüft sie
und zeichnet ihre Zustandsdiagramme (mit Graphviz).")
endif()
include(CPack)

# The check of what is installed and packaged (tools/check_install.sh on this build, about ten
# seconds: install into a temporary prefix, validate, start the installed program, cpack).
if(BANDOMAT_TESTS)
    find_program(BANDOMAT_DPKG_DEB dpkg-deb)
    if(BANDOMAT_DPKG_DEB)
        add_test(NAME install_check
                 COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_install.sh ${CMAKE_BINARY_DIR}
                         --no-build)
        set_tests_properties(install_check PROPERTIES LABELS packaging TIMEOUT 600)
    endif()
endif()

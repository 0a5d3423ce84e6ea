# Fails when a source of core/, files/, grading/ or cli/ includes a Qt header in any of its spellings: the
# class headers (<QString>), the module folders (<QtCore/qstring.h>, <QtWidgets>), the lower-case
# file headers (<qstring.h>, "qglobal.h") and the installed folders (<qt6/QtCore/QString>). No
# standard header has one of these forms (<queue> has no ".h"), so they never trip the check.
# Called as cmake -DFILES="a.cpp b.h ..." -P check_toolkit_free.cmake.
set(qt_header "(Q[A-Za-z]|qt[0-9]*/|q[a-z0-9_]*\\.h[>\"])")
separate_arguments(sources UNIX_COMMAND "${FILES}")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${qt_header}")
    if(hits)
        message(FATAL_ERROR "Qt header included by ${source}: ${hits}")
    endif()
endforeach()

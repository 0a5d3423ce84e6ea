# Fails when a source of core/, files/ or cli/ includes a Qt header.
separate_arguments(sources UNIX_COMMAND "${FILES}")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
    if(hits)
        message(FATAL_ERROR "${source} includes a Qt header: ${hits}")
    endif()
endforeach()

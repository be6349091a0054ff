# Writes the Debian package's copyright file from LICENSE, in Debian's machine-readable format
# (copyright-format 1.0): the holder and year from LICENSE's copyright line, and its terms. The
# MIT License's usual text is what that format calls Expat (its "MIT" names no one text).
# Usage: cmake -DLICENSE=LICENSE -DPACKAGE=quelmora -DOUTPUT=copyright -P cmake/DebianCopyright.cmake
# (or set the same variables and include() it).

foreach(variable LICENSE PACKAGE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "DebianCopyright.cmake: ${variable} is not set")
  endif()
endforeach()

file(READ "${LICENSE}" license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "${LICENSE}: expected \"MIT License\", a blank line, "
                      "\"Copyright (c) <year> <holder>\", a blank line and the terms")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
# A paragraph's lines start with a space, and a blank line inside one is " .".
string(REPLACE "\n" "\n " terms " ${terms}")
string(REPLACE "\n \n" "\n .\n" terms "${terms}")

file(WRITE "${OUTPUT}" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE}

Files: *
Copyright: ${holder}
License: Expat
Comment: The MIT License, as in the file LICENSE of the source.

License: Expat
${terms}
")

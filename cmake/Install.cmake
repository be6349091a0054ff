# What `cmake --install` (and so make install) puts where on Unix, and what the Debian package
# takes of it. The rules fall in install components:
#   Unspecified  the manual pages (ManualPage.cmake), the README and its picture: in both;
#   programs     the programs in bin/ under any prefix: make install alone;
#   documents    LICENSE and CHANGELOG.md beside the README: make install alone, since the package
#                carries them as its copyright and changelog.gz (DebianPackage.cmake);
#   debian       the programs again in games/, Debian's place for games (/usr/games), and the
#                package's copyright and changelog.gz: excluded from a plain install, so only
#                `cpack -G DEB` or `cmake --install --component debian` installs it.
# On Windows the programs and their documents go into one folder (WindowsPackage.cmake).

# Installs program `target`.
function(quelmora_install_program target)
  if(WIN32)
    return()  # the Windows build's list installs its programs (quelmora_windows_package)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  install(TARGETS ${target} RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
endfunction()

if(NOT WIN32)
  # The README shows the picture beside it, so the picture goes along.
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES docs/quelmora.svg DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
  install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)
endif()

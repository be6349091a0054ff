# The Debian package: `cpack -G DEB` in a build directory makes quelmora_<version>_<arch>.deb from
# the install rules' default and debian components (Install.cmake): quelmora, quelmora-solo and
# quelmora-duel in /usr/games, their manual pages, the README, and the copyright file and
# changelog.gz made from LICENSE and CHANGELOG.md when the package is made; with the Depends line
# that dpkg-shlibdeps (package dpkg-dev) works out from the libraries the programs link.
set(CPACK_PACKAGE_NAME quelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines short enough for the Description field; those starting with a
# space are shown as they stand.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Nine small 3x3 grids form a big 3x3 board. The cell a player takes names"
  "the small grid where the other player must play next; three stones in a"
  "line win a small grid, and three small grids won in a line win the game."
  "It is played in a terminal of at least 47x30 with the arrow keys and"
  "Enter, and a game may be saved and taken up again later. Three programs:"
  " quelmora       two players at one keyboard"
  " quelmora-solo  one player against the computer, at four levels"
  " quelmora-duel  two players on two computers, each in their own terminal"
  "The game's texts are Chinese; it runs in UTF-8 and GBK locales.")

# Whoever answers for the package: the Maintainer field and the changelog's signature. The default
# names the project and an address in .invalid, a domain reserved never to exist: the project has
# no mailbox, and a real-looking address would send reports where no one reads them. Whoever
# ships the package sets their own.
set(QUELMORA_MAINTAINER "The Quelmora developers <developers@quelmora.invalid>"
    CACHE STRING "The Debian package's maintainer, as: Name <address>")
if(NOT QUELMORA_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "QUELMORA_MAINTAINER is \"${QUELMORA_MAINTAINER}\"; "
                      "it must read: Name <address>")
endif()
set(CPACK_PACKAGE_CONTACT "${QUELMORA_MAINTAINER}")

# The copyright file and changelog.gz, written into the package's documents when it is installed:
# a malformed CHANGELOG.md or one without the project's version stops the package, not the build.
set(debian_documents ${PROJECT_BINARY_DIR}/debian-documents)
install(CODE "
  set(LICENSE [==[${PROJECT_SOURCE_DIR}/LICENSE]==])
  set(CHANGELOG [==[${PROJECT_SOURCE_DIR}/CHANGELOG.md]==])
  set(PACKAGE [==[${CPACK_PACKAGE_NAME}]==])
  set(VERSION [==[${PROJECT_VERSION}]==])
  set(MAINTAINER [==[${QUELMORA_MAINTAINER}]==])
  file(MAKE_DIRECTORY [==[${debian_documents}]==])
  set(OUTPUT [==[${debian_documents}/copyright]==])
  include([==[${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake]==])
  set(OUTPUT [==[${debian_documents}/changelog]==])
  include([==[${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake]==])
  # -n: no name or time stamp, so that the same notes give the same bytes.
  execute_process(COMMAND gzip -9 -n -f [==[${debian_documents}/changelog]==]
                  RESULT_VARIABLE gzip_status)
  if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR \"gzip of the Debian changelog failed: \${gzip_status}\")
  endif()
  file(INSTALL [==[${debian_documents}/copyright]==] [==[${debian_documents}/changelog.gz]==]
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
" COMPONENT debian EXCLUDE_FROM_ALL)

# One package of the components that Debian's layout wants.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
# Directories the package makes are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

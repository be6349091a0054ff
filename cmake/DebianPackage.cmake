# The Debian package: `cpack -G DEB` in a build directory makes quelmora_<version>_<arch>.deb from
# the install rules (the game, quelmora-solo and quelmora-duel in /usr/bin, their manual pages, the
# README), with
# the Depends line that dpkg-shlibdeps (package dpkg-dev) works out from the libraries they link.
set(CPACK_PACKAGE_NAME quelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description, in lines short enough for the Description field.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Nine small 3x3 grids form a big 3x3 board. The cell a player takes names"
  "the small grid where the other player must play next; three stones in a"
  "line win a small grid, and three small grids won in a line win the game."
  "Two players share one keyboard and play in a terminal of at least 47x30,"
  "with the arrow keys and Enter, and may save the game and go on later;"
  "quelmora-solo lets one player play against the computer, at four levels;"
  "quelmora-duel lets two play from two computers, each in their own terminal."
  "The game's texts are Chinese; it runs in UTF-8 and GBK locales.")
set(QUELMORA_PACKAGE_CONTACT "Quelmora developers"
    CACHE STRING "The Debian package's maintainer, as Name <address>")
set(CPACK_PACKAGE_CONTACT "${QUELMORA_PACKAGE_CONTACT}")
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

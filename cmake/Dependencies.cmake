# Libraries the console layer and the tests need. A missing one stops configuring with one line
# that names the Debian package to install.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses QUIET)
if(NOT CURSES_FOUND)
  message(FATAL_ERROR "ncursesw is missing: apt-get install libncurses-dev")
endif()

find_package(Iconv QUIET)
if(NOT Iconv_FOUND)
  message(FATAL_ERROR "iconv is missing: apt-get install libc6-dev")
endif()

if(QUELMORA_TESTS)
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "GoogleTest is missing: apt-get install libgtest-dev")
  endif()
endif()

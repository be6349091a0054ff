# The libraries the console layer and the tests need, looked for by CMake's own modules. The build
# and tools/install-deps (through cmake/dependency-probe) ask the same questions here.

# Looks for ncursesw, iconv and, unless `tests` is OFF, GoogleTest; appends to the list variable
# `missing_var` the names of what is missing: ncursesw, iconv, googletest. GoogleTest counts as
# missing only when `tests` is ON (AUTO goes without it). A macro, so that the found targets'
# variables (CURSES_LIBRARIES...) reach the caller.
macro(quelmora_find_dependencies missing_var tests)
  set(CURSES_NEED_WIDE TRUE)
  find_package(Curses QUIET)
  if(NOT CURSES_FOUND)
    list(APPEND ${missing_var} ncursesw)
  endif()

  find_package(Iconv QUIET)
  if(NOT Iconv_FOUND)
    list(APPEND ${missing_var} iconv)
  endif()

  if(NOT "${tests}" STREQUAL OFF)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND AND NOT "${tests}" STREQUAL AUTO)
      list(APPEND ${missing_var} googletest)
    endif()
  endif()
endmacro()

# Stops configuring when anything is missing, with one line naming the Debian packages.
function(quelmora_stop_if_missing missing)
  if(NOT missing)
    return()
  endif()
  set(debian_ncursesw libncurses-dev)
  set(debian_iconv libc6-dev)
  set(debian_googletest libgtest-dev)
  set(packages)
  foreach(name IN LISTS missing)
    list(APPEND packages ${debian_${name}})
  endforeach()
  list(JOIN missing ", " names)
  list(JOIN packages " " packages)
  message(FATAL_ERROR "missing ${names}: apt-get install ${packages} "
                      "(tools/install-deps names the packages for other systems)")
endfunction()

# Targets for what was found: quelmora_curses (ncursesw with the compile flags its package asks for,
# such as -D_XOPEN_SOURCE=600, which systems other than glibc need for cchar_t) and quelmora_pty
# (forkpty, for the tests that run the game on a pseudo-terminal: in the C library on glibc 2.34 and
# later, in libutil before and on the BSDs).
function(quelmora_dependency_targets)
  add_library(quelmora_curses INTERFACE)
  target_include_directories(quelmora_curses INTERFACE ${CURSES_INCLUDE_DIRS})
  target_compile_options(quelmora_curses INTERFACE ${CURSES_CFLAGS})
  target_link_libraries(quelmora_curses INTERFACE ${CURSES_LIBRARIES})

  add_library(quelmora_pty INTERFACE)
  include(CheckSymbolExists)
  check_symbol_exists(forkpty pty.h QUELMORA_FORKPTY_IN_LIBC)
  if(NOT QUELMORA_FORKPTY_IN_LIBC)
    find_library(QUELMORA_LIBUTIL util)
    if(QUELMORA_LIBUTIL)
      target_link_libraries(quelmora_pty INTERFACE ${QUELMORA_LIBUTIL})
    endif()
  endif()
endfunction()

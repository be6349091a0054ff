# The calls beyond POSIX.1-2008 that a room's platform file (platform_*.cpp, the one file of the
# room that holds them) takes where the system has them, each found by a feature test, never by
# the system's name. Where one is missing the platform file takes its path of plain POSIX calls,
# as on macOS. QUELMORA_PORTABLE_POSIX=ON takes every call macOS lacks as missing, so that CI
# builds and tests that path on Linux too.
option(QUELMORA_PORTABLE_POSIX
       "Build the plain POSIX paths of the platform files, as on systems without Linux's calls" OFF)

include(CheckCXXSymbolExists)

# Defines QUELMORA_HAVE_<name> for the platform file `source` (of the calling folder's target) when
# `symbol` (a function or a macro) is declared by `headers` (a list). `source` alone learns it.
# PORTABLE marks a call that the plain POSIX path itself takes where the system has it (getentropy,
# SO_NOSIGPIPE): QUELMORA_PORTABLE_POSIX leaves it to the feature test.
function(quelmora_platform_call source name symbol headers)
  cmake_parse_arguments(PARSE_ARGV 4 call "PORTABLE" "" "")
  if(QUELMORA_PORTABLE_POSIX AND NOT call_PORTABLE)
    return()
  endif()
  check_cxx_symbol_exists(${symbol} "${headers}" QUELMORA_HAVE_${name})
  if(QUELMORA_HAVE_${name})
    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS QUELMORA_HAVE_${name}=1)
  endif()
endfunction()

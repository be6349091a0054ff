# What every target of the project is built with: the warnings (Warnings.cmake) and, when asked
# for, the sanitizers (Sanitizers.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/Warnings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Sanitizers.cmake)

function(quelmora_build_options target)
  quelmora_warnings(${target})
  quelmora_sanitizers(${target})
endfunction()

# The rooms that hold the console and read keys must never draw: their own <curses.h>, <ncurses.h>
# and <term.h> stop the build with a word on where drawing belongs.
function(quelmora_forbid_curses target)
  target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/console/no_curses)
endfunction()

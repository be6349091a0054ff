# Warnings are errors, on every compiler the project builds with.
function(quelmora_warnings target)
  if(MSVC)
    # /utf-8: the sources are UTF-8 (the game's texts are GBK escapes, which it leaves alone).
    # /wd4458: MoveStone and check take the player as `side`, named after the field they are
    # passed; that a parameter hides the field there is meant.
    target_compile_options(${target} PRIVATE /W4 /WX /utf-8 /wd4458)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  endif()
endfunction()

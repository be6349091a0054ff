# Warnings on every compiler the project builds with. They stop the build only with
# -DQUELMORA_WERROR=ON (make test and CI): a new compiler's new warning must never stop a player's
# build.
option(QUELMORA_WERROR "Treat warnings as errors (make test and CI turn this on)" OFF)

function(quelmora_warnings target)
  if(MSVC)
    # /utf-8: the sources are UTF-8 (the game's texts are GBK escapes, which it leaves alone).
    # /wd4458: MoveStone and check take the player as `side`, named after the field they are
    # passed; that a parameter hides the field there is meant.
    target_compile_options(${target} PRIVATE /W4 /utf-8 /wd4458 $<$<BOOL:${QUELMORA_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             $<$<BOOL:${QUELMORA_WERROR}>:-Werror>)
  endif()
endfunction()

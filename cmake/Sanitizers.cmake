# -DQUELMORA_SANITIZE=ON builds the project's own targets with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report stops the program. Options of each target rather than
# global flags, so that only our code is instrumented and nothing else is told to link the runtime.
option(QUELMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(quelmora_sanitizers target)
  if(NOT QUELMORA_SANITIZE)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL INTERFACE_LIBRARY)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  endif()
  # Every program and shared library that holds instrumented code links the runtime.
  if(type MATCHES "EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY")
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

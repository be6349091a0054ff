# -DQUELMORA_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report stops the program.
if(QUELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The Windows build's install and its zip. `cmake --install` puts the programs and their documents
# in one folder, as Windows programs are kept, and `cpack` in the build folder (the build's
# `package` target) packs that folder as quelmora-<version>-windows-x64.zip: the .exe files,
# which link their run times statically (cmake/mingw-w64.cmake), README.txt, LICENSE.txt,
# CHANGELOG.txt and each program's manual page rendered as plain text (<program>.txt, with groff;
# left out, with a note, where groff is missing). The texts are UTF-8 with CRLF line ends
# (WindowsText.cmake), so that Notepad shows them as they are.

# Installs the programs named, each with its manual page as text.
function(quelmora_windows_package)
  find_program(QUELMORA_GROFF groff)
  if(NOT QUELMORA_GROFF)
    message(STATUS "groff not found: the Windows zip will hold no manual pages")
  endif()
  set(text_dir ${PROJECT_BINARY_DIR}/windows-text)
  set(script ${PROJECT_SOURCE_DIR}/cmake/WindowsText.cmake)
  set(texts)
  # Each document: its source, then its name in the zip.
  set(documents README.md README.txt LICENSE LICENSE.txt CHANGELOG.md CHANGELOG.txt)
  while(documents)
    list(POP_FRONT documents source name)
    add_custom_command(OUTPUT ${text_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/${source}
              -DOUTPUT=${text_dir}/${name} -P ${script}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${script}
      COMMENT "Writing ${name} for the Windows zip"
      VERBATIM)
    list(APPEND texts ${text_dir}/${name})
  endwhile()
  foreach(program IN LISTS ARGN)
    install(TARGETS ${program} RUNTIME DESTINATION .)
    if(QUELMORA_GROFF)
      set(page ${PROJECT_BINARY_DIR}/${program}.6)
      configure_file(${PROJECT_SOURCE_DIR}/docs/${program}.6.in ${page} @ONLY)
      add_custom_command(OUTPUT ${text_dir}/${program}.txt
        COMMAND ${CMAKE_COMMAND} -DINPUT=${page} -DGROFF=${QUELMORA_GROFF}
                -DOUTPUT=${text_dir}/${program}.txt -P ${script}
        DEPENDS ${page} ${script}
        COMMENT "Rendering the manual page ${program}(6) as text for the Windows zip"
        VERBATIM)
      list(APPEND texts ${text_dir}/${program}.txt)
    endif()
  endforeach()
  add_custom_target(windows_texts ALL DEPENDS ${texts})
  install(FILES ${texts} DESTINATION .)

  set(CPACK_PACKAGE_NAME quelmora)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_PACKAGE_FILE_NAME quelmora-${PROJECT_VERSION}-windows-x64)
  else()
    set(CPACK_PACKAGE_FILE_NAME quelmora-${PROJECT_VERSION}-windows-x86)
  endif()
  set(CPACK_GENERATOR ZIP)
  # Unpacked, the zip is one folder of the package's name.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
endfunction()

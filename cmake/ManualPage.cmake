# The manual pages quelmora.6, quelmora-solo.6 and quelmora-duel.6, with the project's version
# filled in. They are installed gzipped, as manual pages are packaged, when gzip is at hand (-n: no
# name or time stamp, so the same page gives the same bytes), and as they are otherwise.
find_program(QUELMORA_GZIP gzip)
set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/manual-gz)
set(compressed_pages)
foreach(page quelmora quelmora-solo quelmora-duel)
  set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/${page}.6)
  configure_file(docs/${page}.6.in ${manual_page} @ONLY)
  if(QUELMORA_GZIP)
    add_custom_command(
      OUTPUT ${compressed_dir}/${page}.6.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${manual_page} ${compressed_dir}/${page}.6
      COMMAND ${QUELMORA_GZIP} -9 -n -f ${compressed_dir}/${page}.6
      DEPENDS ${manual_page}
      COMMENT "Compressing the manual page ${page}(6)"
      VERBATIM)
    list(APPEND compressed_pages ${compressed_dir}/${page}.6.gz)
    install(FILES ${compressed_dir}/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  else()
    install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endif()
endforeach()
if(QUELMORA_GZIP)
  add_custom_target(manual_page ALL DEPENDS ${compressed_pages})
endif()

# The manual page quelmora.6, with the project's version filled in. It is installed gzipped, as
# manual pages are packaged, when gzip is at hand (-n: no name or time stamp, so the same page
# gives the same bytes), and as it is otherwise.
set(QUELMORA_MANUAL_PAGE ${CMAKE_CURRENT_BINARY_DIR}/quelmora.6)
configure_file(docs/quelmora.6.in ${QUELMORA_MANUAL_PAGE} @ONLY)

find_program(QUELMORA_GZIP gzip)
if(QUELMORA_GZIP)
  set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/manual-gz)
  add_custom_command(
    OUTPUT ${compressed_dir}/quelmora.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${QUELMORA_MANUAL_PAGE} ${compressed_dir}/quelmora.6
    COMMAND ${QUELMORA_GZIP} -9 -n -f ${compressed_dir}/quelmora.6
    DEPENDS ${QUELMORA_MANUAL_PAGE}
    COMMENT "Compressing the manual page"
    VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${compressed_dir}/quelmora.6.gz)
  install(FILES ${compressed_dir}/quelmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  install(FILES ${QUELMORA_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

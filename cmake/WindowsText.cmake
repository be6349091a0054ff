# Writes a text file for the Windows zip: UTF-8 with a byte order mark and CRLF line ends, which
# every Notepad reads as it should. With GROFF set, INPUT is a manual page, rendered as plain text
# (no bold or underline by overstrikes or escape sequences, which an editor would show as such).
# Usage: cmake -DINPUT=file [-DGROFF=/usr/bin/groff] -DOUTPUT=file.txt -P cmake/WindowsText.cmake

if(GROFF)
  execute_process(COMMAND "${GROFF}" -man -Tutf8 -P-cbou "${INPUT}"
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "groff could not render ${INPUT} (status ${status}): ${errors}")
  endif()
else()
  file(READ "${INPUT}" text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE "${OUTPUT}" "${byte_order_mark}${text}")

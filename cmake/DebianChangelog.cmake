# Writes the Debian changelog of the package from CHANGELOG.md, so that the release notes are kept
# in one place. Each version's section ("## 1.0.0 - 2026-12-18") becomes an entry, its "### Added"
# and the like a heading inside it, its list items bullets; backticks go, and "## Unreleased" is
# left out. The newest version must be the project's, so a version set in project() without its
# notes stops the package rather than shipping the older entry as the newest.
# Usage: cmake -DCHANGELOG=CHANGELOG.md -DPACKAGE=quelmora -DVERSION=1.0.0
#              "-DMAINTAINER=Name <address>" -DOUTPUT=changelog -P cmake/DebianChangelog.cmake
# (or set the same variables and include() it).

foreach(variable CHANGELOG PACKAGE VERSION MAINTAINER OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "DebianChangelog.cmake: ${variable} is not set")
  endif()
endforeach()

# The day of the week, 0 for Sunday, of a date in the Gregorian calendar (Sakamoto's method).
function(quelmora_day_of_week year month day out_var)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(${out_var} ${weekday} PARENT_SCOPE)
endfunction()

# The date of the entry's trailer, as RFC 5322 writes it, from YYYY-MM-DD; noon, so that the day
# is the same in every time zone.
function(quelmora_changelog_date iso_date out_var)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${iso_date}")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")  # 08 would be read as octal otherwise
  math(EXPR day "1${CMAKE_MATCH_3} - 100")
  if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER 31)
    message(FATAL_ERROR "${CHANGELOG}: ${iso_date} is no date")
  endif()
  quelmora_day_of_week(${year} ${month} ${day} weekday)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${out_var} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000"
      PARENT_SCOPE)
endfunction()

file(READ "${CHANGELOG}" markdown)
set(debian "")
set(newest_version "")
set(version "")         # the open entry's version, or empty before the first and in "Unreleased"
set(entry_lines 0)      # the lines the open entry has so far
set(trailer "")         # and its closing line
set(line_number 0)

# Closes the open entry, which must say something.
macro(quelmora_close_entry)
  if(NOT version STREQUAL "" AND entry_lines EQUAL 0)
    message(FATAL_ERROR "${CHANGELOG}: the section of ${version} has no list items")
  endif()
  string(APPEND debian "${trailer}")
  set(trailer "")
  set(version "")
endmacro()

# Line by line without CMake lists, which would split at the text's semicolons and brackets.
while(NOT markdown STREQUAL "")
  string(FIND "${markdown}" "\n" end)
  if(end EQUAL -1)
    set(line "${markdown}")
    set(markdown "")
  else()
    string(SUBSTRING "${markdown}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${markdown}" ${next} -1 markdown)
  endif()
  math(EXPR line_number "${line_number} + 1")
  string(REPLACE "`" "" text "${line}")
  set(where "${CHANGELOG}:${line_number}")

  if(line MATCHES "^## ")
    quelmora_close_entry()
    if(line MATCHES "^## \\[?[Uu]nreleased\\]? *$")
      continue()
    endif()
    set(date_pattern "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
    if(NOT line MATCHES "^## \\[?([0-9][0-9A-Za-z.+~]*)\\]? - (${date_pattern}) *$")
      message(FATAL_ERROR "${where}: a version's heading reads \"## 1.2.3 - YYYY-MM-DD\", "
                          "not \"${line}\"")
    endif()
    set(version "${CMAKE_MATCH_1}")
    quelmora_changelog_date("${CMAKE_MATCH_2}" date)
    if(newest_version STREQUAL "")
      set(newest_version "${version}")
    else()
      string(APPEND debian "\n")
    endif()
    string(APPEND debian "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n")
    set(entry_lines 0)
  elseif(version STREQUAL "" OR line STREQUAL "")
    # Text before the first version, the unreleased notes and blank lines stay out.
  elseif(line MATCHES "^### (.+)$")
    if(entry_lines GREATER 0)
      string(APPEND debian "\n")
    endif()
    string(APPEND debian "  ${CMAKE_MATCH_1}:\n")
  elseif(text MATCHES "^- (.+)$")
    string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    math(EXPR entry_lines "${entry_lines} + 1")
  elseif(text MATCHES "^  ([^ ].*)$" AND entry_lines GREATER 0)
    string(APPEND debian "    ${CMAKE_MATCH_1}\n")
  else()
    message(FATAL_ERROR "${where}: within a version, a line is a \"### Section\" heading, a "
                        "list item (\"- \") or its continuation (two spaces), not \"${line}\"")
  endif()
endwhile()
quelmora_close_entry()

if(NOT newest_version STREQUAL VERSION)
  if(newest_version STREQUAL "")
    set(newest_version "none")
  endif()
  message(FATAL_ERROR "${CHANGELOG}: the newest version there is ${newest_version}, but the "
                      "project's is ${VERSION}; add its notes under \"## ${VERSION} - YYYY-MM-DD\"")
endif()
file(WRITE "${OUTPUT}" "${debian}")

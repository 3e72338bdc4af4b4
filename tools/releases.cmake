# Reads CHANGELOG.md, the one home of the release notes, when the project is configured:
#   ql_read_releases(CHANGELOG_MD VERSION)
# checks that its newest release is VERSION and sets, in the caller's scope,
#   QL_RELEASE_DATE      the newest release's date, YYYY-MM-DD
#   QL_RELEASES_XML      every release as AppStream <release> elements
#   QL_DEBIAN_CHANGELOG  every release as a Debian changelog entry, signed by QL_MAINTAINER
# A release is a heading "## [VERSION] - YYYY-MM-DD" and its entries the "- " lines under it, one
# line each; the section headings (### Added ...) and an [Unreleased] heading are left out.

# Text for XML: its special characters as entities, Markdown's code quotes dropped.
function(ql_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "`" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# An entry as a Debian changelog item: "  * " and lines of at most 80 characters.
function(ql_debian_item text out)
  string(REPLACE "`" "" text "${text}")
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE " " ";" words "${text}")
  set(item "  *")
  set(line "  *")
  foreach(word IN LISTS words)
    string(REPLACE "@semicolon@" ";" word "${word}")
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 80)
      string(APPEND item "\n    ${word}")
      set(line "    ${word}")
    else()
      string(APPEND item " ${word}")
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

function(ql_read_releases changelog version)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
  # Lines as a list: semicolons and brackets, which a CMake list reads as its own, set aside first.
  file(READ "${changelog}" text)
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(xml "")
  set(debian "")
  set(newest "")
  set(release "")
  # One more, empty heading closes the last release.
  list(APPEND lines "## @open@end@close@")
  foreach(line IN LISTS lines)
    string(REPLACE "@semicolon@" ";" line "${line}")
    string(REPLACE "@open@" "[" line "${line}")
    string(REPLACE "@close@" "]" line "${line}")
    if(line MATCHES "^## ")
      if(release)
        string(APPEND xml "    <release version=\"${release}\" date=\"${date}\">\n"
                          "      <description>\n        <ul>\n${items_xml}        </ul>\n      </description>\n"
                          "    </release>\n")
        execute_process(COMMAND date -u -R -d "${date} 12:00" OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        string(APPEND debian "quizladder (${release}) unstable; urgency=medium\n\n${items_debian}\n"
                             " -- ${QL_MAINTAINER}  ${stamp}\n\n")
      endif()
      set(release "")
      set(items_xml "")
      set(items_debian "")
      if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
        set(release "${CMAKE_MATCH_1}")
        set(date "${CMAKE_MATCH_2}")
        if(NOT newest)
          set(newest "${release}")
          set(QL_RELEASE_DATE "${date}" PARENT_SCOPE)
        endif()
      elseif(NOT line MATCHES "^## \\[(Unreleased|end)\\]")
        message(FATAL_ERROR "${changelog}: a release heading reads \"## [VERSION] - YYYY-MM-DD\", not \"${line}\"")
      endif()
    elseif(release AND line MATCHES "^- (.+)$")
      ql_xml_text("${CMAKE_MATCH_1}" text)
      string(APPEND items_xml "          <li>${text}</li>\n")
      ql_debian_item("${CMAKE_MATCH_1}" text)
      string(APPEND items_debian "${text}\n")
    endif()
  endforeach()
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "${changelog}: the newest release is \"${newest}\" but the project's version is ${version}: "
                        "write the release's entry, or set the version in CMakeLists.txt")
  endif()
  set(QL_RELEASES_XML "${xml}" PARENT_SCOPE)
  string(STRIP "${debian}" debian)
  set(QL_DEBIAN_CHANGELOG "${debian}\n" PARENT_SCOPE)
endfunction()

# The Debian packages take their version from debian/changelog, not from here: a release that
# changes PROJECT_VERSION without a changelog entry would build packages of the old number.
set(orvi_changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
if(EXISTS ${orvi_changelog})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${orvi_changelog})
  file(STRINGS ${orvi_changelog} orvi_changelog_head LIMIT_COUNT 1)
  if(NOT orvi_changelog_head MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog does not begin with a \"package (version)\" line")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1} but the project at "
                        "${PROJECT_VERSION}: add a changelog entry (dch -v ${PROJECT_VERSION})")
  endif()
endif()

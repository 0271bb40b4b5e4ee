# Helpers that keep each library and test suite declared once.

# The sanitized twin of a link list: every target T with a T_san twin is swapped for it.
function(orvi_sanitized_links out)
  set(result)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep}_san)
      list(APPEND result ${dep}_san)
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# orvi_add_library(NAME SOURCES ... [LINKS ...] [DEFINITIONS ...] [SANITIZED])
# A static library whose headers are public; SANITIZED adds NAME_san, built and linked with the
# address and undefined-behaviour sanitizers against the sanitized twins of its links, when
# ORVI_SANITIZED_TESTS is on.
function(orvi_add_library name)
  cmake_parse_arguments(ARG "SANITIZED" "" "SOURCES;LINKS;DEFINITIONS" ${ARGN})
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(variants ${name})
  if(ARG_SANITIZED AND ORVI_SANITIZED_TESTS)
    list(APPEND variants ${name}_san)
  endif()
  foreach(target IN LISTS variants)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_SANITIZED AND ORVI_SANITIZED_TESTS)
    orvi_sanitized_links(san_links ${ARG_LINKS})
    target_link_libraries(${name}_san PUBLIC ${san_links})
    target_compile_options(${name}_san PUBLIC ${ORVI_SANITIZE_FLAGS})
    target_link_options(${name}_san PUBLIC ${ORVI_SANITIZE_FLAGS})
  endif()
endfunction()

set(ORVI_SANITIZED_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")

# orvi_add_test_suite(NAME PREFIX prefix SOURCES ... LINKS ... [DEFINITIONS ...] [ENVIRONMENT ...]
#                     [PROPERTIES name value ...] [OPTIONS ...] [SANITIZED] [NO_PRETTY_VALUES]
#                     [UNDISCOVERED])
# A Google Test program on the one test main (tests/support/TestMain.cpp) whose cases are
# registered as "<prefix>.<case>"; SANITIZED runs the same cases once more against the
# sanitized twins of its links, as "<prefix>-sanitized.<case>", when ORVI_SANITIZED_TESTS is on.
# PROPERTIES are further test properties of every case, such as a fixture they need; OPTIONS
# are further compile options. UNDISCOVERED builds the program alone, for tests of the caller
# that run it whole, such as on a virtual display the listing at build time would not have.
function(orvi_add_test_suite name)
  cmake_parse_arguments(ARG "SANITIZED;NO_PRETTY_VALUES;UNDISCOVERED" "PREFIX"
                        "SOURCES;LINKS;DEFINITIONS;ENVIRONMENT;PROPERTIES;OPTIONS" ${ARGN})
  set(discovery DISCOVERY_TIMEOUT 60)
  if(ARG_NO_PRETTY_VALUES)
    list(APPEND discovery NO_PRETTY_VALUES)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} orvi_test_main)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  # A suite's own code runs a few times a case, while what it tests comes optimised from its
  # libraries: unoptimised, the suites compile in about half the time and debug better. A suite
  # with loops of its own over whole pictures asks for more in OPTIONS.
  target_compile_options(${name} PRIVATE -O0 ${ARG_OPTIONS})
  if(ARG_UNDISCOVERED)
    return()
  endif()
  set(env_property)
  if(ARG_ENVIRONMENT)
    set(env_property PROPERTIES ${ARG_PROPERTIES} ENVIRONMENT "${ARG_ENVIRONMENT}")
  elseif(ARG_PROPERTIES)
    set(env_property PROPERTIES ${ARG_PROPERTIES})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}." ${discovery} ${env_property})
  if(NOT ARG_SANITIZED OR NOT ORVI_SANITIZED_TESTS)
    return()
  endif()
  add_executable(${name}_san ${ARG_SOURCES})
  orvi_sanitized_links(san_links ${ARG_LINKS})
  target_link_libraries(${name}_san PRIVATE ${san_links} orvi_test_main)
  target_compile_definitions(${name}_san PRIVATE ${ARG_DEFINITIONS})
  target_compile_options(${name}_san PRIVATE ${ARG_OPTIONS} ${ORVI_SANITIZE_FLAGS})
  target_link_options(${name}_san PRIVATE ${ORVI_SANITIZE_FLAGS})
  set(san_env ${ORVI_SANITIZED_TEST_ENVIRONMENT})
  if(ARG_ENVIRONMENT)
    list(APPEND san_env ${ARG_ENVIRONMENT})
  endif()
  # The environment goes last: discovery splits its list, which would swallow what follows.
  gtest_discover_tests(${name}_san TEST_PREFIX "${ARG_PREFIX}-sanitized." ${discovery}
                       PROPERTIES LABELS sanitized ${ARG_PROPERTIES} ENVIRONMENT "${san_env}")
  add_dependencies(sanitized_tests ${name}_san)
endfunction()

# orvi_add_theme_suite(NAME PREFIX prefix ...)
# A suite of the pictures, run once for every theme file the build makes: its cases are
# registered as "<prefix>.<theme>.<case>", each run showing that theme (see ShownTheme), so
# that every rule holds for every theme. The other arguments are orvi_add_test_suite's.
function(orvi_add_theme_suite name)
  cmake_parse_arguments(ARG "" "PREFIX" "ENVIRONMENT" ${ARGN})
  orvi_add_test_suite(${name} UNDISCOVERED ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE orvi_shown_theme)
  foreach(theme IN LISTS ORVI_THEMES)
    gtest_discover_tests(${name} TEST_PREFIX "${ARG_PREFIX}.${theme}." DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "ORVI_TEST_THEME=${theme};${ARG_ENVIRONMENT}")
  endforeach()
endfunction()

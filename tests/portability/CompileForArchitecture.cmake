# Compiles the sources a portability check lists with another architecture's compiler, each to
# an object that is thrown away, and fails naming every source that did not compile cleanly.
#   cmake -DCOMPILER=cxx -DLIST=list.cmake -DPROJECT_DIRS=source|build -P CompileForArchitecture.cmake
# The list sets ORVI_DEFINITIONS, ORVI_INCLUDES and ORVI_OPTIONS for its target and calls
# orvi_compile(source source-options) for each of its sources.
string(REPLACE "|" ";" project_dirs "${PROJECT_DIRS}")
set(failed)

function(orvi_compile source source_options)
  set(args -std=c++20 -fPIC -O2)
  # The target's optimisation and warnings, then the source's own, as the build orders them.
  foreach(option IN LISTS ORVI_OPTIONS source_options)
    if(option MATCHES "^-[OW]")
      list(APPEND args ${option})
    endif()
  endforeach()
  list(APPEND args -Wall -Wextra -Wpedantic -Werror)
  foreach(definition IN LISTS ORVI_DEFINITIONS)
    if(definition)
      list(APPEND args -D${definition})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ORVI_INCLUDES)
  foreach(dir IN LISTS ORVI_INCLUDES)
    set(own FALSE)
    foreach(project_dir IN LISTS project_dirs)
      cmake_path(IS_PREFIX project_dir "${dir}" inside)
      if(inside)
        set(own TRUE)
      endif()
    endforeach()
    if(own)
      list(APPEND args -I${dir})
    elseif(dir STREQUAL "/usr/include")
      # The libraries' headers live among the host's C library's: the cross compiler's own
      # C library comes first.
      list(APPEND args -idirafter ${dir})
    else()
      list(APPEND args -isystem ${dir})
    endif()
  endforeach()
  execute_process(COMMAND ${COMPILER} ${args} -c -o /dev/null ${source}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(STATUS "${source}: compiles")
  else()
    message("${output}")
    message(STATUS "${source}: does not compile")
    set(failed ${failed} ${source} PARENT_SCOPE)
  endif()
endfunction()

include(${LIST})
if(failed)
  list(JOIN failed "\n  " names)
  message(FATAL_ERROR "Not built cleanly by ${COMPILER}:\n  ${names}")
endif()

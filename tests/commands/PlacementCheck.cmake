# Run as: cmake -DCOMPILER=<c++> -DSOURCE=<PlacementByHandle.cpp> -DFLAGS=<flags;...> -P PlacementCheck.cmake
#
# A command is placed by its handle: the placement compiles. A misspelt handle, a name string or
# a bare number in its place does not.
cmake_minimum_required(VERSION 3.25)

foreach(variable COMPILER SOURCE FLAGS)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(compile placement expected)
  execute_process(COMMAND ${COMPILER} ${FLAGS} -fsyntax-only -D${placement} ${SOURCE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(expected STREQUAL "compiles" AND NOT result EQUAL 0)
    message(FATAL_ERROR "${placement} should compile:\n${errors}")
  elseif(expected STREQUAL "fails" AND result EQUAL 0)
    message(FATAL_ERROR "${placement} compiled: a placement that names no command must not")
  elseif(expected STREQUAL "fails" AND NOT errors MATCHES "${ARGV2}")
    message(FATAL_ERROR "${placement} failed for another reason than the placement:\n${errors}")
  endif()
  message(STATUS "${placement}: ${expected}")
endfunction()

compile(PLACEMENT_BY_HANDLE compiles)
compile(PLACEMENT_MISSPELT fails "copyEXIFTag")
compile(PLACEMENT_BY_NAME fails "CommandHandle")
compile(PLACEMENT_BY_NUMBER fails "CommandHandle")

# Run as: cmake -DSOURCE_DIR=<repository> -P CommandNamesCheck.cmake
#
# A command's name ("saveSelectedFiles:") is written once, in its row, right after its handle
# (EditorFileCommand::saveSelectedFiles, "saveSelectedFiles:"); menus, bars and code place and
# find it by handle. Fails, naming the file, for a command-like string anywhere else in src/:
# a placement or look-up by name that would fail without a word when misspelt.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Strings of this shape that are data, not commands: the prefix of a base64 value, a URL
# scheme, a field of the system's list of an open file, and the keys of the tag table's rows.
set(not_commands "\"base64:\"" "\"file:\"" "\"flags:\"" "\"section:\"" "\"tag:\"")

set(literal "\"[a-z][A-Za-z0-9]*:\"")
set(row "[A-Za-z_][A-Za-z_0-9]*::[A-Za-z_][A-Za-z_0-9]*,[ \t\r\n]*(QStringLiteral\\()?${literal}")

file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
set(failures "")
set(rows 0)
foreach(source ${sources})
  file(READ "${source}" text)
  string(REGEX MATCHALL "${row}" found "${text}")
  list(LENGTH found count)
  math(EXPR rows "${rows} + ${count}")
  string(REGEX REPLACE "${row}" "" rest "${text}")
  string(REGEX MATCHALL "${literal}" strays "${rest}")
  foreach(stray ${strays})
    if(NOT stray IN_LIST not_commands)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      string(APPEND failures "\n  ${rel}: ${stray} outside its row")
    endif()
  endforeach()
endforeach()

if(rows EQUAL 0)
  message(FATAL_ERROR "no command rows found under ${SOURCE_DIR}/src")
endif()
if(failures)
  message(FATAL_ERROR "command names written outside their rows (place and find commands by handle):${failures}")
endif()
message(STATUS "${rows} rows; no command name outside them")

# Compile and link flags of the host's MEX interface, queried from mkoctfile.
find_program(MKOCTFILE NAMES mkoctfile REQUIRED)
find_program(OCTAVE_CLI NAMES octave-cli octave)

function(_mkoctfile_query var out)
  execute_process(COMMAND ${MKOCTFILE} -p ${var}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "mkoctfile -p ${var} failed")
  endif()
  separate_arguments(value UNIX_COMMAND "${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

_mkoctfile_query(INCFLAGS _mex_incflags)
_mkoctfile_query(DL_LDFLAGS _mex_ldflags)

set(MEX_INCLUDE_DIRS "")
foreach(flag IN LISTS _mex_incflags)
  if(flag MATCHES "^-I(.+)$")
    list(APPEND MEX_INCLUDE_DIRS "${CMAKE_MATCH_1}")
  endif()
endforeach()
# CMake adds -shared to MODULE libraries itself.
set(MEX_LINK_FLAGS "")
foreach(flag IN LISTS _mex_ldflags)
  if(NOT flag STREQUAL "-shared")
    list(APPEND MEX_LINK_FLAGS "${flag}")
  endif()
endforeach()

# Host-side interface target: MEX headers and nothing else.
add_library(mex_host INTERFACE)
target_include_directories(mex_host SYSTEM INTERFACE ${MEX_INCLUDE_DIRS})
target_include_directories(mex_host INTERFACE ${PROJECT_SOURCE_DIR}/include)

set(MEX_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/mex_exports.map)

# add_mex_module(<name> SOURCES <src>... [LIBS <lib>...] [OUTPUT_DIR <dir>])
# Builds <OUTPUT_DIR>/<name>.mex exporting only mexFunction and mexVersion.
function(add_mex_module name)
  cmake_parse_arguments(M "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR ${MEX_OUTPUT_DIR})
  endif()
  add_library(${name} MODULE ${M_SOURCES} ${PROJECT_SOURCE_DIR}/include/mex_version.cpp)
  target_link_libraries(${name} PRIVATE mex_host ${M_LIBS})
  target_link_options(${name} PRIVATE ${MEX_LINK_FLAGS}
                      "-Wl,--version-script=${MEX_EXPORTS_MAP}")
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIR}
    LINK_DEPENDS ${MEX_EXPORTS_MAP})
endfunction()

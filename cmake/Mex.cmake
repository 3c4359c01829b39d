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
_mkoctfile_query(OCTLIBDIR _mex_libdir)
_mkoctfile_query(OCTAVE_LIBS _mex_libs)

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

# Host-side interface target: the MEX headers and the host's own libraries, so
# that a module linked with --no-undefined resolves every host symbol and any
# other missing symbol (a forgotten support library) fails the build.
add_library(mex_host INTERFACE)
target_include_directories(mex_host SYSTEM INTERFACE ${MEX_INCLUDE_DIRS})
target_link_directories(mex_host INTERFACE ${_mex_libdir})
target_link_libraries(mex_host INTERFACE ${_mex_libs})

set(MEX_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/mex_exports.map)

# Folder below the install prefix that receives the shipped modules with
# their help files: one folder for addpath.
set(MEX_INSTALL_DIR lib/graph_matching CACHE STRING
    "Folder below the install prefix for the modules and their help files")
set(MEX_HELP_DIR ${PROJECT_SOURCE_DIR}/help)

# add_mex_module(<name> SOURCES <src>... [LIBS <lib>...] [OUTPUT_DIR <dir>])
# Builds <OUTPUT_DIR>/<name>.mex exporting only mexFunction and mexVersion.
# Headers come only from the LIBS targets (include/ through mex_support or
# mex_assertions) and mex_entry (the boundary of every entry); every symbol
# must resolve at link time. A module of the shipped folder (the default
# OUTPUT_DIR) gets its help file help/<name>.m beside it and is installed
# with it into MEX_INSTALL_DIR.
function(add_mex_module name)
  cmake_parse_arguments(M "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR ${MEX_OUTPUT_DIR})
  endif()
  add_library(${name} MODULE ${M_SOURCES} ${PROJECT_SOURCE_DIR}/include/mex_version.cpp)
  target_link_libraries(${name} PRIVATE mex_host mex_entry ${M_LIBS})
  target_link_options(${name} PRIVATE ${MEX_LINK_FLAGS} "-Wl,--no-undefined"
                      "-Wl,--version-script=${MEX_EXPORTS_MAP}")
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ".mex"
    LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIR}
    LINK_DEPENDS ${MEX_EXPORTS_MAP})
  if(M_OUTPUT_DIR STREQUAL MEX_OUTPUT_DIR)
    install(TARGETS ${name} LIBRARY DESTINATION ${MEX_INSTALL_DIR})
    set(help ${MEX_HELP_DIR}/${name}.m)
    if(EXISTS ${help})
      configure_file(${help} ${M_OUTPUT_DIR}/${name}.m COPYONLY)
      install(FILES ${help} DESTINATION ${MEX_INSTALL_DIR})
    endif()
  endif()
endfunction()

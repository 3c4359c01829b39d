# Sanitizer and fuzzing builds (scripts/sanitize.sh, scripts/fuzz.sh).
#
# -DSANITIZE=<list> instruments the modules, libraries and tests with the
#   sanitizers named, comma-separated as -fsanitize= takes them (address,
#   undefined, thread). Octave itself is not instrumented: the Octave tests
#   and the sweep get the runtime preloaded through OCTAVE_TEST_ENVIRONMENT,
#   with leak detection off (the host's own allocations at exit are not ours;
#   the leak loop checks the modules). A sanitizer report fails the test.
#   ThreadSanitizer cannot be loaded into the host: with thread, run only the
#   unit tests labelled unit_threads (ctest -L threads).
# -DFUZZ=ON (clang) builds the libFuzzer harnesses of fuzz/, over cores
#   instrumented for coverage and, unless SANITIZE says otherwise, for
#   address and undefined behaviour.
set(SANITIZE "" CACHE STRING "Sanitizers for modules and tests, e.g. address,undefined or thread")
option(FUZZ "Build the libFuzzer harnesses in fuzz/ (clang)" OFF)

# Environment of every Octave test process, and the address-space limit of the
# sweep's children (MB; 0 for none: the sanitizers reserve far more).
set(OCTAVE_TEST_ENVIRONMENT "")
set(SWEEP_MEMORY_LIMIT_MB 6144)

if(FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FUZZ=ON needs clang: CXX=clang++ cmake -DFUZZ=ON ...")
  endif()
  if(NOT SANITIZE)
    set(SANITIZE address,undefined)
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(SANITIZE)
  string(REPLACE "," ";" _sanitizers "${SANITIZE}")
  set(_flags -fsanitize=${SANITIZE} -fno-sanitize-recover=all)
  # undefined stands for the compiler's checks of undefined behaviour, not
  # only its group of that name: a double out of range converted to an
  # integer (an index read from a NaN or huge input; clang's group has it,
  # gcc's not), and the bounds the groups leave out (gcc's strict bounds
  # count trailing arrays too, clang's local bounds catch indices past arrays
  # of known size). The check of doubles divided by zero stays out: the
  # cores rely on IEEE division there (an all-zero column's 1/sqrt(0), a
  # triangular solve without its diagonal), which both compilers define.
  if("undefined" IN_LIST _sanitizers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      list(APPEND _flags -fsanitize=float-cast-overflow,bounds-strict)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      list(APPEND _flags -fsanitize=local-bounds)
    endif()
  endif()
  add_compile_options(${_flags} -fno-omit-frame-pointer -g)
  add_link_options(${_flags})

  set(_runtime "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # A module is loaded into a host that is not linked with the runtime: it
    # links the shared runtime (executables keep the static one).
    add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>:-shared-libsan>)
    if("address" IN_LIST _sanitizers)
      set(_runtime libclang_rt.asan-x86_64.so)
    elseif("undefined" IN_LIST _sanitizers)
      set(_runtime libclang_rt.ubsan_standalone-x86_64.so)
    endif()
  elseif("address" IN_LIST _sanitizers)
    set(_runtime libasan.so)  # gcc's undefined runtime loads with the module
  endif()
  if(_runtime)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_runtime}
                    OUTPUT_VARIABLE SANITIZER_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${SANITIZER_RUNTIME}" OR NOT EXISTS "${SANITIZER_RUNTIME}")
      message(FATAL_ERROR "sanitizer runtime ${_runtime} not found")
    endif()
    # allocator_may_return_null: a huge allocation fails as in an ordinary
    # run (the host reports it) instead of stopping the process; the sweep
    # counts the allocations that the runtime stops all the same (operator
    # new) apart from crashes.
    set(OCTAVE_TEST_ENVIRONMENT
        "LD_PRELOAD=${SANITIZER_RUNTIME}"
        "ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=4096"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  if(_runtime OR "thread" IN_LIST _sanitizers)
    set(SWEEP_MEMORY_LIMIT_MB 0)
  endif()
endif()

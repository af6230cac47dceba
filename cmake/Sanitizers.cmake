# Checked builds (scripts/sanitize.sh makes one with clang):
#   PANFLIP_SANITIZE  everything built with AddressSanitizer and UndefinedBehaviorSanitizer; the
#                     first report fails the process (and so the test)
#   PANFLIP_FUZZ      the fuzz targets of tests/fuzz (clang's libFuzzer), each with a short run in
#                     the suite; the code they reach is instrumented for libFuzzer's coverage
option(PANFLIP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PANFLIP_FUZZ "Build the fuzz targets (clang only)" OFF)

if(PANFLIP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PANFLIP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PANFLIP_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
  endif()
  # clang 14 cannot give coroutines coverage counters ("Cannot represent a difference across
  # sections"): sources that define a routine are left out of the coverage (not of the fuzzing).
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/engine/*.cpp" "${CMAKE_SOURCE_DIR}/game/*.cpp" "${CMAKE_SOURCE_DIR}/app/*.cpp"
       "${CMAKE_SOURCE_DIR}/sim/*.cpp" "${CMAKE_SOURCE_DIR}/tools/*.cpp" "${CMAKE_SOURCE_DIR}/tests/*.cpp"
       "${CMAKE_SOURCE_DIR}/bench/*.cpp")
  set(ignored "")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" routines REGEX "co_(await|return|yield)[ ;({]" LIMIT_COUNT 1)
    if(routines)
      string(APPEND ignored "src:${source}\n")
    endif()
  endforeach()
  set(ignoreList "${CMAKE_BINARY_DIR}/fuzz-coverage-ignore.txt")
  file(WRITE "${ignoreList}" "${ignored}")
  add_compile_options(-fsanitize=fuzzer-no-link "-fsanitize-coverage-ignorelist=${ignoreList}")
  add_link_options(-fsanitize=fuzzer-no-link)
endif()

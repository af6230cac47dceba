# Warnings are on for our own targets only; third-party headers come in as SYSTEM includes.
function(panflip_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2 (GCC bug
  # 105329); the code it points at is plain `"a" + std::to_string(n)`.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

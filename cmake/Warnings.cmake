# Warnings are on for our own targets only; third-party headers come in as SYSTEM includes.
function(panflip_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# The layers, enforced by the compiler: SDL and OpenAL belong to the engine's platform backends
# (engine/platform, engine/render/sdl, engine/audio/openal). Their Debian headers sit in
# /usr/include, where every file could reach them as <SDL2/SDL.h> or <AL/al.h> without any
# include path, so the layers above the backends get a folder of same-named headers that stop the
# build with a message saying where such code belongs. It is searched before /usr/include.
#
#   panflip_no_platform_headers(<target>)   the target's own sources cannot include SDL or OpenAL

set(PANFLIP_LAYER_GUARD_DIR "${CMAKE_BINARY_DIR}/layer-guard")

function(panflip_write_guards subdir headers_dir)
  file(GLOB headers RELATIVE "${headers_dir}" "${headers_dir}/*.h")
  foreach(header IN LISTS headers)
    set(text "#error \"${subdir}${header} is the platform backends' business (engine/platform, engine/render/sdl, engine/audio/openal): use the engine's own interfaces here\"\n")
    file(CONFIGURE OUTPUT "${PANFLIP_LAYER_GUARD_DIR}/${subdir}${header}" CONTENT "${text}")
    # Also the bare form (<SDL.h>), which the backends' pkg-config include paths make work.
    file(CONFIGURE OUTPUT "${PANFLIP_LAYER_GUARD_DIR}/${header}" CONTENT "${text}")
  endforeach()
endfunction()
panflip_write_guards("SDL2/" "${SDL2_INCLUDEDIR}/SDL2")
panflip_write_guards("AL/" "${OPENAL_INCLUDEDIR}/AL")

add_library(panflip_layer_guard INTERFACE)
target_include_directories(panflip_layer_guard BEFORE INTERFACE "${PANFLIP_LAYER_GUARD_DIR}")

function(panflip_no_platform_headers target)
  target_link_libraries(${target} PRIVATE panflip_layer_guard)
endfunction()

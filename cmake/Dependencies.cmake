# Every dependency is a Debian 12 package; scripts/install-deps.sh installs the full list.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(box2d 2.4 REQUIRED)
find_package(Protobuf REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Animated WebP clips (the finish screen's recording).
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpmux libwebpdemux)

# tweeny is header-only.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

# The UI font (Chinese glyphs included) from fonts-wqy-microhei.
find_file(PANFLIP_UI_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED)

if(PANFLIP_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PANFLIP_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

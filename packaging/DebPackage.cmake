# The suite's check of the Debian package: CPack builds it into a scratch folder, and its file
# list holds every part of the game while its dependencies were computed from the binary.
#
#   cmake -DBUILD_DIR=... -DOUT=... -DBINDIR=bin -P DebPackage.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB deb "${OUT}/panflip_*_*.deb")
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack made no panflip_<version>_<arch>.deb (exit ${rc}):\n${log}")
endif()

execute_process(COMMAND dpkg-deb -c "${deb}" RESULT_VARIABLE rc OUTPUT_VARIABLE files)
foreach(part
    ./usr/${BINDIR}/panflip
    ./usr/share/panflip/Scenes/MainScene.json
    ./usr/share/panflip/ExcleData/GameConfigurations.bytes
    ./usr/share/applications/panflip.desktop
    ./usr/share/icons/hicolor/scalable/apps/panflip.svg
    ./usr/share/icons/hicolor/256x256/apps/panflip.png
    ./usr/share/metainfo/panflip.metainfo.xml
    ./usr/share/man/man6/panflip.6.gz
    ./usr/share/doc/panflip/copyright)
  string(FIND "${files}" " ${part}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package has no ${part}:\n${files}")
  endif()
endforeach()

# Computed by dpkg-shlibdeps, not listed by hand: SDL, Box2D and OpenAL come from the binary.
execute_process(COMMAND dpkg-deb -f "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(library libsdl2-2.0-0 libbox2d libopenal1 libc6 fonts-wqy-microhei)
  string(FIND "${depends}" "${library}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package does not depend on ${library}: ${depends}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")

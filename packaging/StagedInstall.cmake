# The suite's check of the install: `cmake --install` into a scratch DESTDIR, every part of the
# package is there, and the staged game starts from / (its content found from its own prefix,
# not from the build folder) and exits 0.
#
#   cmake -DBUILD_DIR=... -DSTAGE=... -DBINDIR=bin -P StagedInstall.cmake
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(root "${STAGE}/usr")
foreach(part
    ${BINDIR}/panflip
    share/panflip/Scenes/MainScene.json
    share/panflip/ExcleData/GameConfigurations.bytes
    share/panflip/Icon/App/panflip-128.png
    share/applications/panflip.desktop
    share/icons/hicolor/scalable/apps/panflip.svg
    share/icons/hicolor/48x48/apps/panflip.png
    share/icons/hicolor/256x256/apps/panflip.png
    share/metainfo/panflip.metainfo.xml
    share/doc/panflip/screenshots/home.png
    share/man/man6/panflip.6.gz
    share/doc/panflip/copyright)
  if(NOT EXISTS "${root}/${part}")
    message(FATAL_ERROR "the install has no ${part}")
  endif()
endforeach()

# A file only the staged content has: its content version then differs from the build folder's,
# so the version the staged game reports shows which content it found.
file(WRITE "${root}/share/panflip/staged.txt" "staged\n")
execute_process(COMMAND "${BUILD_DIR}/app/panflip" --version RESULT_VARIABLE rc OUTPUT_VARIABLE built)
execute_process(COMMAND "${root}/${BINDIR}/panflip" --version WORKING_DIRECTORY / RESULT_VARIABLE rc OUTPUT_VARIABLE version)
if(NOT rc EQUAL 0 OR NOT version MATCHES "^panflip [0-9]+\\.[0-9]+\\.[0-9]+ \\(content [0-9a-f]+\\)")
  message(FATAL_ERROR "panflip --version: exit ${rc}, \"${version}\"")
endif()
if(version STREQUAL built)
  message(FATAL_ERROR "the staged game reads the build folder's content, not its own: ${version}")
endif()

# From /, a first start up to the privacy question.
file(MAKE_DIRECTORY "${STAGE}/saves")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
                        "${root}/${BINDIR}/panflip" --headless --save-dir "${STAGE}/saves"
                WORKING_DIRECTORY /
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the staged panflip --headless exited ${rc}:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE "${STAGE}")

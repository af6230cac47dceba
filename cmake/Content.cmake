# The game reads its content from one folder. The build assembles it in
# ${PANFLIP_CONTENT_DIR}: the authored files of content/ are copied in, and build-time tools
# (table converter, sound synthesiser, icon capture) write their outputs next to them.
set(PANFLIP_CONTENT_DIR "${CMAKE_BINARY_DIR}/content" CACHE INTERNAL "assembled content folder")

file(GLOB_RECURSE PANFLIP_AUTHORED_CONTENT CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/content/*")
set(PANFLIP_CONTENT_STAMP "${CMAKE_BINARY_DIR}/content.stamp")
add_custom_command(
  OUTPUT "${PANFLIP_CONTENT_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/content" "${PANFLIP_CONTENT_DIR}"
  COMMAND ${CMAKE_COMMAND} -E touch "${PANFLIP_CONTENT_STAMP}"
  DEPENDS ${PANFLIP_AUTHORED_CONTENT}
  COMMENT "Copying authored content")
add_custom_target(content_authored DEPENDS "${PANFLIP_CONTENT_STAMP}")

# Targets that generate content add themselves as dependencies of `content`.
add_custom_target(content ALL)
add_dependencies(content content_authored)

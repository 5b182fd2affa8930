# cmake --install: the game in bin/, its assets in share/grindleby/, its documents in
# share/doc/grindleby/, and the desktop entry, icons and AppStream metainfo where desktops look.
set(GRINDLEBY_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/grindleby")
set(GRINDLEBY_ICON_SIZES 16 32 48 64 128 256)
set(icon_dir "${CMAKE_BINARY_DIR}/icons")
set(icon_files "")
foreach(size IN LISTS GRINDLEBY_ICON_SIZES)
  list(APPEND icon_files "${icon_dir}/hicolor/${size}x${size}/apps/${GRINDLEBY_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND makeicon "${CMAKE_SOURCE_DIR}/assets/Sprites/UI/Icon.sprite" "${icon_dir}" "${GRINDLEBY_APP_ID}"
          ${GRINDLEBY_ICON_SIZES}
  DEPENDS makeicon "${CMAKE_SOURCE_DIR}/assets/Sprites/UI/Icon.sprite"
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(grindleby_icons ALL DEPENDS ${icon_files})

configure_file("${CMAKE_SOURCE_DIR}/apps/grindleby/linux/${GRINDLEBY_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/${GRINDLEBY_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS grindleby RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${GRINDLEBY_INSTALL_ASSET_DIR}")
install(FILES README.md DESTINATION "${GRINDLEBY_INSTALL_DOC_DIR}")
install(DIRECTORY docs/ DESTINATION "${GRINDLEBY_INSTALL_DOC_DIR}")
install(FILES "apps/grindleby/linux/${GRINDLEBY_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${GRINDLEBY_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${icon_dir}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

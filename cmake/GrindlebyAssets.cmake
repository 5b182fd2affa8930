# Where the game looks for its assets: next to its executable's install prefix
# (<prefix>/share/grindleby), found at run time from the executable's own path. A build tree
# gets the same layout as a link to the source assets, so a game, tool or test run from the
# build finds them there and edits to the assets need no rebuild.
set(GRINDLEBY_APP_ID "com.plenth.Grindleby")
set(GRINDLEBY_INSTALL_ASSET_DIR "${CMAKE_INSTALL_DATADIR}/grindleby")
set(GRINDLEBY_BUILD_ASSET_DIR "${CMAKE_BINARY_DIR}/${GRINDLEBY_INSTALL_ASSET_DIR}")
get_filename_component(build_asset_parent "${GRINDLEBY_BUILD_ASSET_DIR}" DIRECTORY)
file(MAKE_DIRECTORY "${build_asset_parent}")
if(NOT IS_SYMLINK "${GRINDLEBY_BUILD_ASSET_DIR}")
  file(REMOVE_RECURSE "${GRINDLEBY_BUILD_ASSET_DIR}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${GRINDLEBY_BUILD_ASSET_DIR}" SYMBOLIC)
endif()

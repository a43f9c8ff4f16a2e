# The Debian package, built by CPack (./build.sh package): the programs, the desktop files,
# the manual pages and the files Debian asks every package for. dpkg-shlibdeps finds the
# libraries the programs need and writes the dependencies.
include(GNUInstallDirs)

set(velun_doc ${CMAKE_INSTALL_DATADIR}/doc/velun)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${velun_doc})
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > changelog.Debian.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
)
add_custom_target(velun-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${velun_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velun developers")
set(CPACK_PACKAGE_CONTACT "Velun developers <velun@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and simulator of packet-routing networks")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velun places routers on a canvas, joins them with links that carry a
distance and a speed, and shows the route between two routers that the
shortest-path routing tables choose, with a packet travelling along it.
Networks are saved in .vln files and can be printed or exported as PNG,
SVG or PDF pictures. The user interface speaks Indonesian or English.

The package also holds velun-cli, which checks, lists, routes, converts
and draws networks from the command line.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only what `cmake --install` installs, from this build tree.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)

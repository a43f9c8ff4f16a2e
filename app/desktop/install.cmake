# Desktop integration for `cmake --install`: the desktop entry, the shared MIME package, the
# application and document icons and the AppStream metainfo. Included from
# app/CMakeLists.txt, which installs the velun executable itself. The running program
# registers the same files per user under XDG_DATA_HOME (framework/shell);
# framework_shell_test checks that the two stay alike.
include(GNUInstallDirs)

# The committed program icon, which velun_resources also embeds.
get_filename_component(VELUN_DESKTOP_ICON
    "${CMAKE_CURRENT_LIST_DIR}/../../resources/icons/velun.png" ABSOLUTE)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/velun.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/velun.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
install(FILES "${VELUN_DESKTOP_ICON}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps")
install(FILES "${VELUN_DESKTOP_ICON}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/mimetypes"
    RENAME application-x-velun.png)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/org.velun.velun.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

install(CODE "set(VELUN_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/refresh-databases.cmake")

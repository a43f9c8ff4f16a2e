# Run by `cmake --install` after the desktop files are in place (see install.cmake): brings
# the MIME, desktop and icon caches of the installation up to date, where their tools exist.
# A staged install (DESTDIR set, as packaging does) leaves that to the package's triggers.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()

if(IS_ABSOLUTE "${VELUN_INSTALL_DATADIR}")
    set(velun_share "${VELUN_INSTALL_DATADIR}")
else()
    set(velun_share "${CMAKE_INSTALL_PREFIX}/${VELUN_INSTALL_DATADIR}")
endif()

function(velun_refresh tool)
    find_program(velun_tool_${tool} ${tool})
    if(velun_tool_${tool})
        message(STATUS "Refreshing: ${tool} ${ARGN}")
        execute_process(COMMAND "${velun_tool_${tool}}" ${ARGN}
            RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
    endif()
endfunction()

velun_refresh(update-mime-database "${velun_share}/mime")
velun_refresh(update-desktop-database -q "${velun_share}/applications")
# Only an existing icon cache needs refreshing; creating one would hide icons installed later.
if(EXISTS "${velun_share}/icons/hicolor/icon-theme.cache")
    velun_refresh(gtk-update-icon-cache -q -t -f "${velun_share}/icons/hicolor")
endif()

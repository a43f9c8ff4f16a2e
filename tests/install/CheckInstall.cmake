# Installs the build tree into a temporary prefix and checks what arrives there.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DFILES=a|b|... -P CheckInstall.cmake
string(REPLACE "|" ";" files "${FILES}")
set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

set(missing "")
foreach(f IN LISTS files)
    if(NOT EXISTS "${prefix}/${f}")
        list(APPEND missing "${f}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not installed: ${missing}")
endif()

# Each theme icon is a PNG of its folder's size.
foreach(f IN LISTS files)
    if(f MATCHES "icons/hicolor/([0-9]+)x[0-9]+/")
        set(size ${CMAKE_MATCH_1})
        file(READ "${prefix}/${f}" header LIMIT 24 HEX)
        string(SUBSTRING "${header}" 0 16 signature)
        string(SUBSTRING "${header}" 32 8 width)
        string(SUBSTRING "${header}" 40 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR
           NOT height EQUAL size)
            message(FATAL_ERROR "${f}: not a ${size}x${size} PNG (${width}x${height})")
        endif()
    endif()
endforeach()

# The validators of the desktop.
find_program(desktop_validate desktop-file-validate REQUIRED)
run(${desktop_validate} "${prefix}/share/applications/velun.desktop")
find_program(appstreamcli appstreamcli REQUIRED)
run(${appstreamcli} validate --no-net "${prefix}/share/metainfo/org.velun.velun.metainfo.xml")
run(${appstreamcli} validate-tree --no-net "${prefix}")

# The manual pages format without a warning.
find_program(man man REQUIRED)
foreach(page velun velun-cli)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                            ${man} --warnings -E UTF-8 -l "${prefix}/share/man/man1/${page}.1.gz"
                    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "NAME")
        message(FATAL_ERROR "${page}.1: ${result}\n${warnings}")
    endif()
endforeach()

# The programs run from where they were installed.
run("${prefix}/bin/velun-cli" --version)
if(NOT run_output MATCHES "1\\.0")
    message(FATAL_ERROR "velun-cli --version: ${run_output}")
endif()
# Run from the build tree, the editor registers itself with the user's desktop at start;
# installed, it leaves that to the entries installed beside it. Each run is ended after a
# few seconds, long after start-up.
foreach(where build installed)
    if(where STREQUAL build)
        set(program "${BUILD_DIR}/app/velun")
    else()
        set(program "${prefix}/bin/velun")
    endif()
    set(home "${WORK_DIR}/home-${where}")
    file(MAKE_DIRECTORY "${home}/runtime")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                            XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config
                            XDG_RUNTIME_DIR=${home}/runtime ASAN_OPTIONS=detect_leaks=0
                            "${program}"
                    TIMEOUT 8 OUTPUT_QUIET ERROR_QUIET)
    set(entry "${home}/data/applications/velun.desktop")
    if(where STREQUAL build AND NOT EXISTS "${entry}")
        message(FATAL_ERROR "run from the build tree, the editor did not register itself")
    elseif(where STREQUAL installed AND EXISTS "${entry}")
        message(FATAL_ERROR "installed, the editor still wrote ${entry}")
    endif()
endforeach()
message(STATUS "installed and checked: ${prefix}")

# What `cmake --install` puts where, in the GNU install directories. By default the program goes
# to bin/ and its data to share/tarvolin/, as a user's own prefix (~/.local) wants them; with
# TARVOLIN_GAMES_LAYOUT (the Debian package) the program goes to games/ and its data to
# share/games/tarvolin/, as distributions keep games. The program finds its data from its own
# folder by the relative path between the two, compiled in.
include(GNUInstallDirs)
option(TARVOLIN_GAMES_LAYOUT "Install the program to games/ and its data to share/games/tarvolin"
       OFF)
# The package depends on the distribution's DejaVu Sans and leaves its own copy out.
set(TARVOLIN_SYSTEM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "The system's DejaVu Sans, used when it is there (empty: only the bundled copy)")
option(TARVOLIN_BUNDLE_FONT "Install the bundled copy of DejaVu Sans with the data" ON)

if(TARVOLIN_GAMES_LAYOUT)
  set(TARVOLIN_INSTALL_BIN games)
  set(TARVOLIN_INSTALL_DATA ${CMAKE_INSTALL_DATAROOTDIR}/games/tarvolin)
  set(TARVOLIN_DESKTOP_EXEC ${CMAKE_INSTALL_PREFIX}/games/tarvolin)
else()
  set(TARVOLIN_INSTALL_BIN ${CMAKE_INSTALL_BINDIR})
  set(TARVOLIN_INSTALL_DATA ${CMAKE_INSTALL_DATAROOTDIR}/tarvolin)
  set(TARVOLIN_DESKTOP_EXEC tarvolin)
endif()
set(TARVOLIN_INSTALL_DOC ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarvolin)
set(TARVOLIN_ICON_SIZES 16 24 32 48 64 128 256 512)  # as tools/make_assets renders them
file(RELATIVE_PATH TARVOLIN_INSTALLED_ASSETS /${TARVOLIN_INSTALL_BIN} /${TARVOLIN_INSTALL_DATA})
target_compile_definitions(tarvolin_app PRIVATE
                           TARVOLIN_INSTALLED_ASSETS="${TARVOLIN_INSTALLED_ASSETS}")
target_compile_definitions(tarvolin_engine PRIVATE TARVOLIN_SYSTEM_FONT="${TARVOLIN_SYSTEM_FONT}")

install(TARGETS tarvolin RUNTIME DESTINATION ${TARVOLIN_INSTALL_BIN})
if(TARVOLIN_GAMES_LAYOUT)
  # As a distribution's packaging tools do: the compiler's name in .comment is not shipped.
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARVOLIN_INSTALL_BIN}/tarvolin\"
                COMMAND_ERROR_IS_FATAL ANY)")
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME tarvolin)
endif()

# The SVG sources and the art notes are for those who make the art, not for the game.
set(font_pattern)
if(NOT TARVOLIN_BUNDLE_FONT)
  set(font_pattern PATTERN "fonts" EXCLUDE)
endif()
install(DIRECTORY assets/ DESTINATION ${TARVOLIN_INSTALL_DATA}
        PATTERN "*.svg" EXCLUDE
        PATTERN "README.md" EXCLUDE
        PATTERN "LICENSE-*.txt" EXCLUDE
        ${font_pattern})

set(app_id io.github.tarvolin.tarvolin)
configure_file(packaging/tarvolin.desktop.in ${CMAKE_BINARY_DIR}/packaging/${app_id}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES packaging/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${TARVOLIN_ICON_SIZES})
  install(FILES assets/icons/tarvolin_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME tarvolin.png)
endforeach()
install(FILES assets/icons/tarvolin.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The manual page and the changelog, compressed as distributions ship them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tarvolin.6.in ${compressed}/tarvolin.6 @ONLY)
set(compressed_files)
foreach(pair "${compressed}/tarvolin.6|tarvolin.6.gz" "${CMAKE_SOURCE_DIR}/CHANGELOG.md|changelog.gz"
        "${CMAKE_SOURCE_DIR}/packaging/changelog.Debian|changelog.Debian.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${compressed}/${to}
                     COMMAND ${GZIP_PROGRAM} -9n -c ${from} > ${compressed}/${to}
                     DEPENDS ${from} VERBATIM)
  list(APPEND compressed_files ${compressed}/${to})
endforeach()
add_custom_target(tarvolin_compressed_docs ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/tarvolin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES README.md packaging/copyright ${compressed}/changelog.gz
        DESTINATION ${TARVOLIN_INSTALL_DOC})
# A distribution keeps the licences in the copyright file (and its common-licenses folder).
if(TARVOLIN_GAMES_LAYOUT)
  install(FILES ${compressed}/changelog.Debian.gz DESTINATION ${TARVOLIN_INSTALL_DOC})
else()
  install(FILES LICENSE assets/LICENSE-CC0.txt DESTINATION ${TARVOLIN_INSTALL_DOC})
endif()
if(TARVOLIN_BUNDLE_FONT)
  install(FILES assets/fonts/LICENSE-DejaVu.txt DESTINATION ${TARVOLIN_INSTALL_DOC})
endif()

# What `cmake --install` puts where. The program finds its assets at ../share/tarvolin from its
# own folder, so these two places are fixed rather than taken from GNUInstallDirs.
set(TARVOLIN_INSTALL_DATA share/tarvolin)
set(TARVOLIN_INSTALL_DOC share/doc/tarvolin)
set(TARVOLIN_ICON_SIZES 16 24 32 48 64 128 256 512)  # as tools/make_assets renders them

install(TARGETS tarvolin RUNTIME DESTINATION bin)

# The SVG sources and the art notes are for those who make the art, not for the game.
install(DIRECTORY assets/ DESTINATION ${TARVOLIN_INSTALL_DATA}
        PATTERN "*.svg" EXCLUDE
        PATTERN "README.md" EXCLUDE)

install(FILES packaging/tarvolin.desktop DESTINATION share/applications)
foreach(size ${TARVOLIN_ICON_SIZES})
  install(FILES assets/icons/tarvolin_${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tarvolin.png)
endforeach()
install(FILES assets/icons/tarvolin.svg DESTINATION share/icons/hicolor/scalable/apps)

install(FILES README.md LICENSE packaging/copyright assets/LICENSE-CC0.txt
              assets/fonts/LICENSE-DejaVu.txt
        DESTINATION ${TARVOLIN_INSTALL_DOC})

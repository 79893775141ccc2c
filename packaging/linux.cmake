# The Linux side of the package: desktop entry, hicolor icons, AppStream
# metainfo, manual pages, the Debian copyright and changelog, and CPack's
# DEB settings.
set(linux_dir ${CMAKE_CURRENT_SOURCE_DIR}/linux)
set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/linux)

configure_file(${linux_dir}/tellivan.desktop.in ${gen_dir}/${TELLIVAN_APP_ID}.desktop @ONLY)
string(JOIN "\n      " TELLIVAN_METAINFO_DESCRIPTION ${TELLIVAN_DESCRIPTION_LINES})
configure_file(${linux_dir}/tellivan.metainfo.xml.in ${gen_dir}/${TELLIVAN_APP_ID}.metainfo.xml @ONLY)

# Debian's changelog date is RFC 2822; `date` computes the weekday.
execute_process(COMMAND date -u -R -d "${TELLIVAN_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE TELLIVAN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${linux_dir}/changelog.in ${gen_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -c ${gen_dir}/changelog OUTPUT_FILE ${gen_dir}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)

foreach(page tellivan tellivan-set-password)
  configure_file(${linux_dir}/${page}.1.in ${gen_dir}/${page}.1 @ONLY)
  execute_process(COMMAND gzip -9 -n -c ${gen_dir}/${page}.1 OUTPUT_FILE ${gen_dir}/${page}.1.gz
                  COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${gen_dir}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${gen_dir}/${TELLIVAN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen_dir}/${TELLIVAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TELLIVAN_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TELLIVAN_APP_ID}.svg)
install(FILES ${linux_dir}/copyright ${gen_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tellivan)

# The fixed-size icons are drawn from the one SVG at build time.
find_program(TELLIVAN_RSVG_CONVERT rsvg-convert)
if(TELLIVAN_RSVG_CONVERT)
  set(pngs)
  foreach(size 48 128 256)
    set(png ${gen_dir}/icons/${size}/${TELLIVAN_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}/icons/${size}
      COMMAND ${TELLIVAN_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${TELLIVAN_ICON_SVG}
      DEPENDS ${TELLIVAN_ICON_SVG} VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tellivan_icons ALL DEPENDS ${pngs})
elseif(TELLIVAN_PACKAGE)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to draw the PNG icons")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the QML modules that
# the views import, the X11/Wayland platform plugins, the SVG image and icon
# plugins for the program's icon, and the font that Latin text falls back on
# (the Arabic and icon fonts are built into the program).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtqml, \
qml6-module-qtqml-workerscript, qt6-qpa-plugins, libqt6svg6, fonts-noto-core")
# The contact page and the About dialog ask xdg-mime which program opens a link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

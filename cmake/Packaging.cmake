# The Debian package (cpack -G DEB), the documents every install carries, and an uninstall target.
set(TAMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tamotime)

# Debian wants its changelog and manual pages gzipped at maximum compression without a timestamp.
find_program(TAMO_GZIP gzip REQUIRED)
set(tamo_gz_outputs)
foreach(pair "packaging/changelog|changelog.Debian.gz" "data/TamoTime.1|TamoTime.1.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${out}
    COMMAND ${TAMO_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${src} > ${CMAKE_BINARY_DIR}/${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/${src} VERBATIM)
  list(APPEND tamo_gz_outputs ${CMAKE_BINARY_DIR}/${out})
endforeach()
add_custom_target(tamo_gz_docs ALL DEPENDS ${tamo_gz_outputs})

install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${TAMO_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/TamoTime.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Removes what the last `cmake --install` of this build tree wrote (its install_manifest.txt).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

set(CPACK_PACKAGE_NAME tamotime)
set(CPACK_PACKAGE_VENDOR "The TamoTime developers")
set(CPACK_PACKAGE_CONTACT "The TamoTime developers <tamotime@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop clock with world time, maxims, memo pad and calendar")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries: the Japanese fonts the stored Windows font names map to, the time zone
# data of the world clock, and Qt's Japanese translations of its standard dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic | fonts-noto-cjk, tzdata, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"TamoTime is a small desktop clock for Japanese desktops. It shows up to three
clock rows (Japan and, if wanted, Los Angeles, Chicago, New York, the United
Kingdom or Germany, with daylight saving), a greeting with the day and week of
the year and today's maxim, and a two-page memo pad whose front page is a month
schedule.

Small pictures at its edge open a month calendar with Japan's national
holidays and your own days off, a biorhythm chart with advice, and the
settings window. All its texts are Japanese.")
include(CPack)

# The documents every install carries and an uninstall target. The Debian package is built from
# debian/ (dpkg-buildpackage, see scripts/package.sh) through these same install rules.
set(TAMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tamotime)
install(FILES debian/copyright DESTINATION ${TAMO_DOC_DIR})

# The manual page under both names of the command (the link is made here, installed as a link).
install(FILES data/tamotime.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(CREATE_LINK tamotime.1 ${CMAKE_BINARY_DIR}/TamoTime.1 SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/TamoTime.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Removes what the last `cmake --install` of this build tree wrote (its install_manifest.txt).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

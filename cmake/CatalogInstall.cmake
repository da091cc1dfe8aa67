# The installation: both programs, their manual pages (filled in with the version and the install
# paths) and the demo catalogue.
include(GNUInstallDirs)
foreach(page catalog catalog-pack)
  configure_file(man/${page}.1.in ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(TARGETS catalog catalog-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/demo/CATALOG.VRX DESTINATION ${CMAKE_INSTALL_DATADIR}/catalog)

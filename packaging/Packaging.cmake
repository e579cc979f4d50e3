# The Debian package (cpack -G DEB, see scripts/package): the programs, their data, the desktop
# integration and the Debian documents. Library dependencies are derived by dpkg-shlibdeps; the
# packages listed here are the ones no library link shows (the faces the Windows font names are
# drawn with, and Qt's Japanese dialog texts).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog
    ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(zettora_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zettora)
set(CPACK_PACKAGE_VENDOR "Zettora")
set(CPACK_PACKAGE_CONTACT "Zettora maintainers <maintainers@zettora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print address labels from a CSV file")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Zettora prints the records of a CSV file on sheets of adhesive labels,
one record per label, with a Japanese user interface. Columns are mapped
to label items laid out on a true-scale label (font, size, vertical
writing, shrink-to-fit); sheets are chosen by maker and product number;
printing goes through CUPS or to PDF, also without a window
(zettora-print).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The Debian package of what `cmake --install` puts in place, made by scripts/package
# (`cpack` in the build folder): the program in /usr/bin, its resources in /usr/share/ombrelo,
# its desktop entry and icons, its copyright file and changelog. The libraries it needs are found
# by dpkg-shlibdeps; what the program looks up at run time is named here: the font that stands
# in for "Arial", and Qt's own translations (qtbase_fr.qm), which follow the interface language.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrelo)
set(CPACK_PACKAGE_VENDOR Ombrelo)
set(CPACK_PACKAGE_CONTACT "Ombrelo <contact@ombrelo.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://ombrelo.example.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Digital stamp for PDF files")
# The description's lines stay within the 80 columns of Debian's policy.
set(CPACK_PACKAGE_DESCRIPTION "Stamps an exhibit number and a short block of text onto PDF documents,\n\
for lawyers preparing numbered court exhibits. The stamped copies get new\n\
names, numbered on from one document to the next, and the original files are\n\
never changed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)

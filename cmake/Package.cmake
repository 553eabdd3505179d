# The program as a Debian package for the shop's workstations, made by scripts/package: the
# program alone in a folder of its own, /opt/tarvo-dep, which stays root's. Each account that runs
# it keeps its CONFIG.INI and Connect.ini in its own ~/.config/tarvo-dep (the program writes
# Connect.ini there at its first start); the administrator's Tarvo.ini, when there is one, lies
# beside the program, readable by every account and changed by root alone (README, "Where the
# database is"). The package holds none of those files, so installing, upgrading or removing it
# never writes over a workstation's own.

# Packaging installs the program only; scripts/package builds it first, not the whole tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TARVO_INSTALL_FOLDER opt/tarvo-dep)
install(TARGETS tarvo_dep RUNTIME DESTINATION ${TARVO_INSTALL_FOLDER})
# A command on the PATH, and an entry in the desktop's menu that starts the program in its folder
# (the main window's background picture, logo.jpg, is read from the working folder).
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
file(CREATE_LINK /${TARVO_INSTALL_FOLDER}/tarvo_dep ${PROJECT_BINARY_DIR}/packaging/tarvo-dep SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tarvo-dep DESTINATION usr/bin)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tarvo-dep.desktop DESTINATION usr/share/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvo-dep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_CONTACT "Sistema Tarvo Depósito <suporte@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sistema Tarvo Depósito: gestão de uma marmoraria")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Registers, quotes and orders, slab stock, purchasing, receivables, payables, cash, production,\ndelivery, installation, commissions and reports of a stone-working shop, on one Firebird database\nshared by the shop's workstations.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the program links (Qt, the Firebird client, zint, xlsxwriter, OpenSSL) are found by
# dpkg-shlibdeps; what it loads at run time or reads is named here: the embedded engine (a
# database on the workstation itself) and its character sets, Qt's Portuguese texts, the public
# suffix list of Qt's cookie jar, and the fonts of the reports and of the windows' small symbols.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "firebird3.0-server-core, qt6-translations-l10n, publicsuffix, fontconfig, fonts-dejavu-core, fonts-liberation, fonts-liberation2, fonts-symbola")
include(CPack)

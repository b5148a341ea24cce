# The program's command line, its installation and its Debian package.
#   cmake --install build [--prefix /usr/local]   the program and its desktop files
#   cd build && cpack                              build/zorvik_<version>_<arch>.deb
# The version is project(VERSION) alone: the package, the AppStream release,
# the manual page, the package changelog and `zorvik --version` all take it
# from here. The date is the day that version was released.
set(ZORVIK_RELEASE_DATE 2026-12-13)

# Decided before QApplication exists: the command line, and the window system.
target_sources(zorvikapp PRIVATE app/commandline.h app/commandline.cpp
    app/windowsystem.h app/windowsystem.cpp)
target_compile_definitions(zorvikapp PRIVATE ZORVIK_VERSION="${PROJECT_VERSION}")
# Read-only relocations and immediate binding, as the distribution links its
# own programs.
target_link_options(zorvik PRIVATE LINKER:-z,relro LINKER:-z,now)

# Installing and packaging take the program alone, not every test target.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

include(GNUInstallDirs)
set(generated ${CMAKE_BINARY_DIR}/package)
configure_file(data/org.example.zorvik.metainfo.xml.in ${generated}/org.example.zorvik.metainfo.xml @ONLY)
configure_file(data/zorvik.1.in ${generated}/zorvik.1 @ONLY)
# The changelog's trailer needs the date in RFC 2822 form, the day of the
# week included.
execute_process(COMMAND date -u -R -d "${ZORVIK_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE ZORVIK_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(data/changelog.in ${generated}/changelog @ONLY)
# Compressed without name or time stamp, so the same sources give the same bytes.
foreach(doc zorvik.1 changelog)
    execute_process(COMMAND gzip -9 -n -k -f ${generated}/${doc} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS zorvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/org.example.zorvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/org.example.zorvik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.example.zorvik.svg)
install(FILES ${generated}/zorvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# What only a Debian package carries: a plain install leaves these out.
install(FILES data/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)

if(ZORVIK_TESTS)
    add_test(NAME install_files COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/check_install.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(install_files PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
    add_test(NAME command_line COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/check_commandline.sh
        $<TARGET_FILE:zorvik> ${PROJECT_VERSION} ${generated}/org.example.zorvik.metainfo.xml)
    set_tests_properties(command_line PROPERTIES TIMEOUT 60
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
endif()

# The package: CPack's DEB generator on this build tree (tools/setup.sh package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VENDOR "The Zorvik developers")
set(CPACK_PACKAGE_CONTACT "The Zorvik developers <zorvik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercises for learners of Hungarian")
# The extended description: CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorvik is a desktop exercise program for learners of Hungarian as a
foreign language. It follows lesson 5, part D of a course book: put the
personal suffix on verbs, write a sentence about a scene picture in a
given grammatical person, and fill the gaps of a short text in the person
of your choice. Every answer is judged exactly.
.
The accented Hungarian vowels can be typed on an English keyboard. On
request the program reads the right answers aloud with a Hungarian voice
(Speech Dispatcher with eSpeak NG). All content is built in; the program
reads and writes no files.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/zorvik)
# dpkg-shlibdeps names the libraries the binary links; the fonts are what the
# windows are laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
# Reading aloud: Speech Dispatcher's client library (libspeechd2) comes
# through dpkg-shlibdeps; the daemon and its eSpeak NG module are what make it
# speak, but the program works without them (it says what to install when
# reading aloud is switched on).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# One package from the program's files and the Debian-only ones.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)

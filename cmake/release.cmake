# What a user installs: the two programs, their manual pages, the demo database
# with the GEDCOM file it comes from, and the user guide; the Debian package
# of the same; and the screen dump tool behind the user guide's pictures.
#
# Layout under the prefix (/usr/local for "make install", /usr in the package):
#   bin/swbox, bin/swgedcom
#   share/man/man1/swbox.1.gz, share/man/man1/swgedcom.1.gz
#   share/stemwick/demo/             a ready database: the *.DT4 files and an
#                                    FOPTIONS.DT4 whose data path is empty
#   share/stemwick/royal92.ged       the GEDCOM file of the demo, as distributed
#   share/stemwick/README.md         where it comes from, and its author's terms
#   share/doc/stemwick-companions/   README.md and its pictures

set(SW_DATA_DIR share/stemwick)
set(SW_DOC_DIR share/doc/stemwick-companions)

# --- manual pages -----------------------------------------------------------
# docs/man/<page>.1.in is the page with the version left open (@SW_VERSION@);
# the page itself is written into the build with the programs' version.
find_program(SW_GZIP gzip)
foreach(page swbox swgedcom)
  set(template ${CMAKE_SOURCE_DIR}/docs/man/${page}.1.in)
  if(NOT EXISTS ${template})
    continue()
  endif()
  set(source ${CMAKE_BINARY_DIR}/man-pages/${page}.1)
  configure_file(${template} ${source} @ONLY)
  if(SW_GZIP)
    set(built ${CMAKE_BINARY_DIR}/man/${page}.1)
    add_custom_command(
      OUTPUT ${built}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${built}
      COMMAND ${SW_GZIP} -9 -n -f ${built}
      DEPENDS ${source}
      COMMENT "Compressing the manual page ${page}.1"
      VERBATIM)
    add_custom_target(man_${page} ALL DEPENDS ${built}.gz)
    install(FILES ${built}.gz DESTINATION share/man/man1)
  else()
    install(FILES ${source} DESTINATION share/man/man1)
  endif()
endforeach()

# --- the demo database ------------------------------------------------------
# Prepared at build time as "make demo" prepares it: royal92.ged imported by
# swgedcom, or the small database of make_demo_db while the import cannot
# read it, with an options file that points swbox at its own directory.
if(TARGET make_demo_db AND TARGET swgedcom AND EXISTS ${CMAKE_SOURCE_DIR}/demo/royal92.ged)
  set(SW_DEMO_DATABASE ${CMAKE_BINARY_DIR}/demo-database)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/demo-database.stamp
    COMMAND ${CMAKE_COMMAND}
      -DSWGEDCOM=$<TARGET_FILE:swgedcom>
      -DMAKE_DEMO_DB=$<TARGET_FILE:make_demo_db>
      -DGEDCOM=${CMAKE_SOURCE_DIR}/demo/royal92.ged
      -DOUT=${SW_DEMO_DATABASE}
      -P ${CMAKE_SOURCE_DIR}/cmake/demo_database.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/demo-database.stamp
    DEPENDS swgedcom make_demo_db ${CMAKE_SOURCE_DIR}/demo/royal92.ged
            ${CMAKE_SOURCE_DIR}/cmake/demo_database.cmake
    COMMENT "Preparing the demo database"
    VERBATIM)
  add_custom_target(demo_database ALL DEPENDS ${CMAKE_BINARY_DIR}/demo-database.stamp)
  install(DIRECTORY ${SW_DEMO_DATABASE}/ DESTINATION ${SW_DATA_DIR}/demo)
  install(FILES ${CMAKE_SOURCE_DIR}/demo/royal92.ged ${CMAKE_SOURCE_DIR}/demo/README.md
          DESTINATION ${SW_DATA_DIR})
else()
  message(STATUS "No demo database: demo/ or one of the programs is missing")
endif()

# --- the user guide ---------------------------------------------------------
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${SW_DOC_DIR})
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/images)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images DESTINATION ${SW_DOC_DIR}/docs
          FILES_MATCHING PATTERN "*.png")
endif()

# --- the Debian package -----------------------------------------------------
# "make package": cpack -G DEB in the release build. The package installs
# under /usr exactly what "make install" puts under its prefix.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stemwick-companions)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The SWBOX and SWGEDCOM developers")
set(CPACK_PACKAGE_CONTACT "The SWBOX and SWGEDCOM developers <swbox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "descendant box-tree charts and GEDCOM conversion for Stemwick databases")
# The first line of the package's description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "swbox prints descendant box-tree charts from a Stemwick genealogy database:
on the screen, on a printer (in strips, sideways on a dot-matrix printer or
in landscape on a laser printer) or into a disk file. swgedcom exports the
database to a GEDCOM file and imports GEDCOM files into it. Both are
80 x 25 full-screen programs for any Unix terminal and keep the database
files byte for byte as the suite's other programs write them. A demo
database and its GEDCOM file are included.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
find_program(SW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libcairo2, libpaper1, fonts-dejavu-core")
endif()
include(CPack)

# --- the screen dump tool of the pictures ------------------------------------
# tools/screenshots/make_screenshots.py builds it; test builds build it too,
# so that it keeps up with the programs.
option(SW_SCREENSHOT_TOOL "Build tools/screenshots/sw_screendump" ${SW_TESTS})
if(SW_SCREENSHOT_TOOL AND TARGET sw_boxchart AND TARGET sw_gedcom)
  add_executable(sw_screendump ${CMAKE_SOURCE_DIR}/tools/screenshots/sw_screendump.cpp)
  target_link_libraries(sw_screendump PRIVATE sw_boxchart sw_gedcom)
  # The pictures of printed paper, drawn by the virtual printer.
  add_executable(sw_paper_picture ${CMAKE_SOURCE_DIR}/tools/screenshots/sw_paper_picture.cpp)
  target_link_libraries(sw_paper_picture PRIVATE sw_platform)
endif()
if(SW_TESTS)
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_FOUND)
    add_test(NAME screenshots.render
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/screenshots/render_test.py)
  endif()
endif()

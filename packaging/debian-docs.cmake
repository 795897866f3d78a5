# Run by cpack once the files are staged: the package's changelog, which
# names its maintainer, compressed as Debian keeps it (-n: no name or time
# stamp inside, so that the same text gives the same file).
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  message(FATAL_ERROR "No maintainer for the Debian package: configure with "
                      "-DHARBOURNE_MAINTAINER=\"Name <address>\" (or set DEBFULLNAME and DEBEMAIL)")
endif()
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_HARBOURNE_DOC_DIR}")
file(MAKE_DIRECTORY "${doc}")
execute_process(COMMAND "${CPACK_HARBOURNE_GZIP}" -9n -c "${CPACK_HARBOURNE_CHANGELOG}"
  OUTPUT_FILE "${doc}/changelog.gz" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress ${CPACK_HARBOURNE_CHANGELOG}")
endif()

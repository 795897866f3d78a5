# The Debian package (cpack -G DEB): its fields, its maintainer and the
# documents Debian wants beside the programs.

# The maintainer is whoever builds the package: HARBOURNE_MAINTAINER, or
# else DEBFULLNAME and DEBEMAIL as Debian's own tools take them, git's
# user.name and user.email, or the author of the commit being built.  An
# address must have a host with a domain, so that a reply can reach it.
set(HARBOURNE_MAINTAINER_FORM "^[^<>@]*[^<>@ ] <[^<>@ ]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+>$")

function(harbourne_git out)
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} ${ARGN}
    OUTPUT_VARIABLE text OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(harbourne_default_maintainer out)
  set(candidates)
  if("$ENV{DEBEMAIL}" MATCHES "<")
    list(APPEND candidates "$ENV{DEBEMAIL}")
  elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
    list(APPEND candidates "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
  find_program(GIT git)
  if(GIT)
    harbourne_git(name config user.name)
    harbourne_git(email config user.email)
    list(APPEND candidates "${name} <${email}>")
    harbourne_git(author log -1 "--format=%an <%ae>")
    list(APPEND candidates "${author}")
  endif()
  foreach(candidate IN LISTS candidates)
    if(candidate MATCHES "${HARBOURNE_MAINTAINER_FORM}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(HARBOURNE_MAINTAINER "" CACHE STRING "The Debian package's maintainer: Name <address>")
if(NOT HARBOURNE_MAINTAINER)
  harbourne_default_maintainer(found)
  set_property(CACHE HARBOURNE_MAINTAINER PROPERTY VALUE "${found}")
endif()
if(HARBOURNE_MAINTAINER AND NOT HARBOURNE_MAINTAINER MATCHES "${HARBOURNE_MAINTAINER_FORM}")
  message(FATAL_ERROR "HARBOURNE_MAINTAINER is \"${HARBOURNE_MAINTAINER}\": it must read Name <user@host.domain>")
endif()
if(NOT HARBOURNE_MAINTAINER)
  message(STATUS "Debian package: no maintainer known; set DEBFULLNAME and DEBEMAIL, "
                 "or -DHARBOURNE_MAINTAINER=\"Name <address>\", to make it")
endif()

# The copyright file goes with every install; the changelog, which names
# the maintainer, only into the package (packaging/debian-docs.cmake).
set(HARBOURNE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/harbourne)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${HARBOURNE_DOC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)

# The package's dependencies come from the libraries the programs are
# linked with (dpkg-shlibdeps).  Its version has no Debian revision: the
# package is made from these sources directly, so it is a native one.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harbourne)
set(CPACK_PACKAGE_CONTACT "${HARBOURNE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HARBOURNE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DOS-style program menu with its own DOS command interpreter")
set(CPACK_PACKAGE_DESCRIPTION "A full-screen program menu for the terminal, DOSPILOT, built from one batch\nfile per program, and harbourne, the DOS command interpreter that runs it\nover host directories mapped as drives.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_HARBOURNE_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog)
set(CPACK_HARBOURNE_DOC_DIR ${HARBOURNE_DOC_DIR})
set(CPACK_HARBOURNE_GZIP ${GZIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian-docs.cmake)
include(CPack)

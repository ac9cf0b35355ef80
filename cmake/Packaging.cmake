# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# The release record and CPack: a Debian package (cpack -G DEB) and a source
# archive (cpack --config CPackSourceConfig.cmake). scripts/package.sh runs both.
#
# packaging/debian/changelog is the one place for the release's date and the
# maintainer; its newest entry must name the version of project(), so the
# package, the metainfo and the manual pages cannot disagree.

set(QUORVELS_DEBIAN_DIR "${PROJECT_SOURCE_DIR}/packaging/debian")
set(QUORVELS_DEBIAN_REVISION 1)

file(STRINGS "${QUORVELS_DEBIAN_DIR}/changelog" _quorvels_changelog)
list(GET _quorvels_changelog 0 _quorvels_head)
set(_quorvels_expected "quorvels (${PROJECT_VERSION}-${QUORVELS_DEBIAN_REVISION})")
string(FIND "${_quorvels_head}" "${_quorvels_expected}" _quorvels_at)
if(NOT _quorvels_at EQUAL 0)
    message(FATAL_ERROR "packaging/debian/changelog: the newest entry must start with "
                        "\"${_quorvels_expected}\", found \"${_quorvels_head}\"")
endif()
# The trailer line of the newest entry: " -- NAME <MAIL>  Www, DD Mon YYYY HH:MM:SS +ZZZZ".
foreach(_quorvels_line IN LISTS _quorvels_changelog)
    if(_quorvels_line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(QUORVELS_PACKAGE_MAINTAINER "${CMAKE_MATCH_1}")
        set(_quorvels_day "${CMAKE_MATCH_2}")
        set(_quorvels_month_name "${CMAKE_MATCH_3}")
        set(_quorvels_year "${CMAKE_MATCH_4}")
        break()
    endif()
endforeach()
if(NOT QUORVELS_PACKAGE_MAINTAINER)
    message(FATAL_ERROR "packaging/debian/changelog: no trailer line in the newest entry")
endif()
set(_quorvels_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _quorvels_months "${_quorvels_month_name}" _quorvels_month)
math(EXPR _quorvels_month "${_quorvels_month} + 1" OUTPUT_FORMAT DECIMAL)
if(_quorvels_month LESS 10)
    string(PREPEND _quorvels_month 0)
endif()
if(_quorvels_day LESS 10)
    string(PREPEND _quorvels_day 0)
endif()
# Written to the AppStream metainfo and the manual pages.
set(QUORVELS_RELEASE_DATE "${_quorvels_year}-${_quorvels_month}-${_quorvels_day}")

# Debian's documentation folder: the machine-readable copyright and the
# changelog, compressed as Debian policy asks (-n: no name or time stamp).
if(UNIX AND NOT APPLE)
    find_program(QUORVELS_GZIP gzip REQUIRED)
    set(_quorvels_changelog "${PROJECT_BINARY_DIR}/debian/changelog.Debian")
    configure_file("${QUORVELS_DEBIAN_DIR}/changelog" "${_quorvels_changelog}" COPYONLY)
    set(_quorvels_changelog_gz "${_quorvels_changelog}.gz")
    add_custom_command(OUTPUT "${_quorvels_changelog_gz}"
        COMMAND "${QUORVELS_GZIP}" -9 -n -k -f "${_quorvels_changelog}"
        DEPENDS "${_quorvels_changelog}"
        COMMENT "Compressing the Debian changelog"
        VERBATIM)
    add_custom_target(quorvels-changelog ALL DEPENDS "${_quorvels_changelog_gz}")
    set(QUORVELS_PACKAGE_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvels")
    install(FILES "${QUORVELS_DEBIAN_DIR}/copyright" "${_quorvels_changelog_gz}"
        DESTINATION "${QUORVELS_PACKAGE_DOCDIR}")
    install(FILES "${QUORVELS_DEBIAN_DIR}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME quorvels)
endif()

set(CPACK_PACKAGE_NAME quorvels)
set(CPACK_PACKAGE_VENDOR "Quorvels-Team")
set(CPACK_PACKAGE_CONTACT "${QUORVELS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for the vehicle colour table of GTA San Andreas")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${QUORVELS_DEBIAN_DIR}/description")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_NAME quorvels)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUORVELS_DEBIAN_REVISION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVELS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (open file, colour) are German only with Debian's Qt
# translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "quorvels-${PROJECT_VERSION}")
# What .gitignore keeps out (build folders, screenshots, fuzzer leftovers), the
# Git data (a folder, or a file in a worktree) and editors' leftovers. From a
# Git work tree scripts/package.sh takes the commit's files instead.
string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" _quorvels_source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${_quorvels_source_root}/build[^/]*/"
    "^${_quorvels_source_root}/out/"
    "^${_quorvels_source_root}/shot[^/]*\\.png$"
    "^${_quorvels_source_root}/fuzz-[^/]*\\.log$"
    "/crash-[^/]*$"
    "/\\.git$"
    "/\\.git/"
    "/CMakeUserPresets\\.json$"
    "\\.user$"
    "~$"
    "\\.swp$")
if(WIN32)
    include(cmake/PackagingWindows.cmake)
endif()

# Hand the values above to cpack exactly as written here.
set(CPACK_VERBATIM_VARIABLES TRUE)

include(CPack)

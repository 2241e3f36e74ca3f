# The version, from project(... VERSION) alone: what names it — the programs' version resources
# and manifests, the update check's user agent, the config.xml an installation lays down, the
# installer and its package manifest, scripts/run — takes it from the files written here, into the
# build tree (never the source tree):
#   generated/PlektraVersion.h                 the C++ and resource-script macros
#   generated/agent/shell/res/PlektraAgent.manifest, generated/prefs/res/PlektraPrefs.manifest
#   generated/installer/config.xml             the first config.xml (UTF-8; the installer makes it UTF-16)
#   generated/version.env                      KEY=VALUE lines for the scripts and the tests
# The build number (config.xml's rawversion, which the update check compares with the published
# one) counts releases: major × 100 + minor.
set(PLK_VERSION ${PROJECT_VERSION})
set(PLK_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(PLK_VERSION_MINOR ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(PLK_VERSION_${part} 0)
  else()
    set(PLK_VERSION_${part} ${PROJECT_VERSION_${part}})
  endif()
endforeach()
if(PLK_VERSION_MINOR GREATER 99)
  message(FATAL_ERROR "the minor version ${PLK_VERSION_MINOR} would not give a build number of its own")
endif()
math(EXPR PLK_BUILD_NUMBER "${PLK_VERSION_MAJOR} * 100 + ${PLK_VERSION_MINOR}")
set(PLK_VERSION_QUAD "${PLK_VERSION_MAJOR}.${PLK_VERSION_MINOR}.${PLK_VERSION_PATCH}.${PLK_VERSION_TWEAK}")

set(PLK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/PlektraVersion.h.in ${PLK_GENERATED_DIR}/PlektraVersion.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/agent/shell/res/PlektraAgent.manifest.in
               ${PLK_GENERATED_DIR}/agent/shell/res/PlektraAgent.manifest @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/prefs/res/PlektraPrefs.manifest.in
               ${PLK_GENERATED_DIR}/prefs/res/PlektraPrefs.manifest @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/installer/config.xml.in ${PLK_GENERATED_DIR}/installer/config.xml @ONLY)
file(CONFIGURE OUTPUT ${PLK_GENERATED_DIR}/version.env CONTENT
"PLK_VERSION=${PLK_VERSION}
PLK_VERSION_MAJOR=${PLK_VERSION_MAJOR}
PLK_VERSION_MINOR=${PLK_VERSION_MINOR}
PLK_VERSION_QUAD=${PLK_VERSION_QUAD}
PLK_BUILD_NUMBER=${PLK_BUILD_NUMBER}
")
# Resource scripts find the generated manifests by the same names as the sources once did.
include_directories(${PLK_GENERATED_DIR})

# Installs scripts/kiosk.sh as zentravox-kiosk, its installed_launcher set to the launcher of this
# installation and its kiosk_version to the project's. Run by "cmake --install" with
# ZX_KIOSK_SOURCE, ZX_KIOSK_STAGING (a folder of the build for the file written on the way),
# ZX_KIOSK_BINDIR and ZX_KIOSK_VERSION set.
if(IS_ABSOLUTE "${ZX_KIOSK_BINDIR}")
  set(bindir "${ZX_KIOSK_BINDIR}")
else()
  set(bindir "${CMAKE_INSTALL_PREFIX}/${ZX_KIOSK_BINDIR}")
endif()
file(READ "${ZX_KIOSK_SOURCE}" script)
foreach(setting "installed_launcher=${bindir}/zentravox" "kiosk_version=${ZX_KIOSK_VERSION}")
  string(REGEX REPLACE "=.*" "" name "${setting}")
  string(REGEX REPLACE "^[^=]*=" "" value "${setting}")
  set(unset_line "${name}=''")
  string(FIND "${script}" "${unset_line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${ZX_KIOSK_SOURCE} has no line ${unset_line}")
  endif()
  string(REPLACE "${unset_line}" "${name}='${value}'" script "${script}")
endforeach()
# One staging folder per destination, so that installations to different places at the same time
# do not share the file.
string(MD5 destination "$ENV{DESTDIR}${bindir}")
set(staged "${ZX_KIOSK_STAGING}/${destination}/zentravox-kiosk")
file(WRITE "${staged}" "${script}")
file(INSTALL "${staged}" DESTINATION "${bindir}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

# Installs zentravox-kiosk@.service in lib/systemd/system under the prefix (where systemd looks
# for units of /usr and /usr/local), with @ZX_BINDIR@ set to the installation's bin folder. Run
# by "cmake --install" with ZX_UNIT_SOURCE, ZX_UNIT_STAGING (a folder of the build for the file
# written on the way) and ZX_UNIT_BINDIR set.
if(IS_ABSOLUTE "${ZX_UNIT_BINDIR}")
  set(ZX_BINDIR "${ZX_UNIT_BINDIR}")
else()
  set(ZX_BINDIR "${CMAKE_INSTALL_PREFIX}/${ZX_UNIT_BINDIR}")
endif()
# One staging folder per destination, so that installations to different places at the same time
# do not share the file.
string(MD5 destination "$ENV{DESTDIR}${ZX_BINDIR}")
set(staged "${ZX_UNIT_STAGING}/${destination}/zentravox-kiosk@.service")
configure_file("${ZX_UNIT_SOURCE}" "${staged}" @ONLY)
file(INSTALL "${staged}" DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/systemd/system"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The optimised builds, the Debian package among them, are hardened the way Debian builds its
# packages: with the compile and link flags of dpkg-buildflags with all its hardening features
# (stack protector, _FORTIFY_SOURCE, format checks, relro and BIND_NOW), less the optimisation,
# debug and path flags, which the build type and the build folder decide. Where dpkg-buildflags
# is not installed, the flags it gives on Debian 12 stand in. _FORTIFY_SOURCE needs the
# optimiser, so builds without it (Debug) are left alone, and so are the sanitizer and fuzz
# builds, whose checks the fortified functions would step around.
# Every program is a position-independent executable (PIE).
option(ZX_HARDENING "Harden the optimised builds with the flags of dpkg-buildflags" ON)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

# zx_dpkg_buildflags(<variable> <flag set> <stand-in>...): the hardening flags of the set
# (CPPFLAGS, CXXFLAGS, LDFLAGS) as a list.
function(zx_dpkg_buildflags variable set)
  set(flags ${ARGN})
  find_program(ZX_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(ZX_DPKG_BUILDFLAGS)
  if(ZX_DPKG_BUILDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ZX_DPKG_BUILDFLAGS} --get ${set}
                    OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(NOT failed)
      separate_arguments(flags UNIX_COMMAND "${output}")
      list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    endif()
  endif()
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

# zx_hardened: a generator expression, 1 for a configuration that is hardened, else 0.
set(zx_hardened 0)
if(ZX_HARDENING AND NOT ZX_SANITIZE AND NOT ZX_FUZZ)
  zx_dpkg_buildflags(zx_cppflags CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
  zx_dpkg_buildflags(zx_cxxflags CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  zx_dpkg_buildflags(zx_ldflags LDFLAGS -Wl,-z,relro -Wl,-z,now)
  set(zx_hardened "$<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>")
  foreach(flag ${zx_cppflags} ${zx_cxxflags})
    add_compile_options("$<${zx_hardened}:${flag}>")
  endforeach()
  foreach(flag ${zx_ldflags})
    add_link_options("$<${zx_hardened}:${flag}>")
  endforeach()
endif()

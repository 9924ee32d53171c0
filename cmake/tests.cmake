# Whether the test suite is built. ZX_BUILD_TESTS is AUTO (the default), ON or OFF: AUTO builds the
# tests when what they need is installed and otherwise says in one line what is missing, so that
# a machine with only the packages to build the launcher builds it; ON stops with that message
# instead, so that a test run cannot quietly leave tests out. The list follows
# scripts/packages/test.txt, which scripts/install-packages.sh installs.
set(ZX_BUILD_TESTS AUTO CACHE STRING "Build the test suite: AUTO (when its packages are installed), ON or OFF")
set_property(CACHE ZX_BUILD_TESTS PROPERTY STRINGS AUTO ON OFF)

set(zx_build_tests OFF)
if(ZX_SYSTEM_TVISION AND ZX_BUILD_TESTS)
  # Every test runs views on the bundled layer's headless driver, which an installed framework
  # does not have.
  message(STATUS "Tests are not built against an installed Turbo Vision (they need the bundled layer)")
elseif(ZX_BUILD_TESTS)
  set(zx_tests_missing "")
  find_package(GTest QUIET)
  if(NOT TARGET GTest::gtest OR NOT TARGET GTest::gmock)
    list(APPEND zx_tests_missing "GTest and GMock (libgtest-dev, libgmock-dev)")
  endif()
  # The end-to-end tests (tmux, pgrep), the package tests (dpkg-shlibdeps and file,
  # lintian) and the screen comparison's own test (python3).
  foreach(zx_tool tmux pgrep dpkg-shlibdeps file lintian python3)
    find_program(ZX_${zx_tool}_PROGRAM ${zx_tool})
    mark_as_advanced(ZX_${zx_tool}_PROGRAM)
    if(NOT ZX_${zx_tool}_PROGRAM)
      list(APPEND zx_tests_missing ${zx_tool})
    endif()
  endforeach()
  if(NOT zx_tests_missing)
    set(zx_build_tests ON)
  else()
    list(JOIN zx_tests_missing ", " zx_tests_missing)
    set(zx_tests_notice "missing ${zx_tests_missing} (sh scripts/install-packages.sh test installs them)")
    if(ZX_BUILD_TESTS STREQUAL "AUTO")
      message(STATUS "Tests are not built: ${zx_tests_notice}")
    else()
      message(FATAL_ERROR "ZX_BUILD_TESTS=ON, but the tests cannot be built: ${zx_tests_notice}")
    endif()
  endif()
endif()

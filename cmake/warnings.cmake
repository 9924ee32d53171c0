# The compiler warnings the project is built with, set on each target rather than for the whole
# directory tree, so that what a target is compiled with can be read from the target itself.
# -Wmissing-declarations catches a function that should be in an unnamed namespace (or whose
# header was forgotten); clang's name for that check is -Wmissing-prototypes.
function(zx_target_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations
    $<$<CXX_COMPILER_ID:Clang>:-Wmissing-prototypes>
    $<$<BOOL:${ZX_WERROR}>:-Werror>)
endfunction()

# Applies zx_target_warnings to every target that dir and the directories below it build, so that
# a new target gets the warnings without anyone having to remember them.
function(zx_warnings_for_every_target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      zx_target_warnings(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zx_warnings_for_every_target(${subdir})
  endforeach()
endfunction()

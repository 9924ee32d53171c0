# zx_link_cxx_runtime(<program>): links the program with the C++ runtime built in where
# ZX_STATIC_CXX_RUNTIME asks for it.
function(zx_link_cxx_runtime target)
  if(ZX_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# Build folders configured before the shared runtime became the default have the static one in
# their cache without anyone having asked for it: they are moved to the new default once.
if(EXISTS ${CMAKE_BINARY_DIR}/CMakeCache.txt AND NOT DEFINED CACHE{ZX_SHARED_CXX_RUNTIME_DEFAULT}
   AND ZX_STATIC_CXX_RUNTIME)
  message(STATUS "ZX_STATIC_CXX_RUNTIME is now OFF by default: set to OFF here "
                 "(-DZX_STATIC_CXX_RUNTIME=ON builds the C++ runtime in again)")
  set_property(CACHE ZX_STATIC_CXX_RUNTIME PROPERTY VALUE OFF)
endif()
set(ZX_SHARED_CXX_RUNTIME_DEFAULT ON CACHE INTERNAL "The build folder knows the shared runtime is the default")

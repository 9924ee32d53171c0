# zx_link_cxx_runtime(<program>): links the program with the C++ runtime built in where
# ZX_STATIC_CXX_RUNTIME asks for it.
function(zx_link_cxx_runtime target)
  if(ZX_STATIC_CXX_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

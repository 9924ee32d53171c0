# The resident pages of the programs' own file. Each function and object gets a section of its
# own, and the linker leaves out those nothing reaches (-ffunction-sections -fdata-sections
# --gc-sections); the relative relocations, one for every pointer in a vtable or a table of
# the position-independent program, are packed (DT_RELR, -z pack-relative-relocs, which the C
# library reads since glibc 2.36) instead of taking 24 bytes each, which the dynamic linker
# reads, and so pages in, at every start.
include(CheckCXXSourceCompiles)

add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
check_cxx_source_compiles("int main() { return 0; }" ZX_LINKER_PACKS_RELATIVE_RELOCS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(ZX_LINKER_PACKS_RELATIVE_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

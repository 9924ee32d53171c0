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

# Release is optimised as Debian optimises its packages, -O2 rather than CMake's -O3, whose
# unrolled and inlined copies made the launcher's code 9 % larger (its .text is resident whole);
# a key costs 1 to 2 % more instructions at -O2.
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# Fails when a target links the framework layer or the terminal library: zentravox-check reads a
# file and writes lines, and a deployment step must be able to run it where neither exists; the
# catalogue and the file layer it is built on stand without them too.
#   cmake -DPROGRAM=<target> -DLINKS=<closure, ';'-separated> -P nolinks_test.cmake
foreach(link IN LISTS LINKS)
  get_filename_component(base "${link}" NAME)
  if(base MATCHES "^(tvision.*|.*::tvision|(lib)?n?cursesw?.*|(lib)?tinfo.*|(lib)?terminfo.*|-ln?cursesw?|-ltinfo)$")
    message(FATAL_ERROR "${PROGRAM} links ${link}; it links: ${LINKS}")
  endif()
endforeach()
message(STATUS "${PROGRAM} links: ${LINKS}")

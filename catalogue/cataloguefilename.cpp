/*
 * Defines the catalogue's file name, resolved against the current directory.
 */
#include "catalogue/cataloguefile.h"

const char* const catalogueFileName = "launcher.cfg";

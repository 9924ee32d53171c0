/*
 * Defines the relative file name that loadConfig and saveConfig both open.
 */
#include "catalogue/configfile.h"

const char* const configFileName = "launcher.cfg";

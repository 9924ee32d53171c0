/*
 * Hands out libsodium's own functions, bound when the program is linked, so never nullptr.
 */
#include "staff/sodiumfunctions.h"

#include <sodium.h>

const SodiumFunctions* sodiumFunctions()
{
    static const SodiumFunctions linked = {sodium_init, crypto_pwhash_str, crypto_pwhash_str_verify,
                                           crypto_pwhash_str_needs_rehash};
    return &linked;
}

#include "staff/sodiumfunctions.h"

#include <dlfcn.h>

namespace {

// A function of the library, of the type the pointer is declared with.
template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

// Loaded once and never unloaded: a password checked again finds it ready. The library's own
// name (its soname, ZX_SODIUM_SONAME) is the one the build found, so that the program loads the
// version it was built against, as the dynamic linker would have.
const SodiumFunctions* load()
{
    static SodiumFunctions loaded{};
    void* library = ::dlopen(ZX_SODIUM_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return nullptr;
    if (!resolve(library, "sodium_init", loaded.init) ||
        !resolve(library, "crypto_pwhash_str", loaded.hash) ||
        !resolve(library, "crypto_pwhash_str_verify", loaded.verify) ||
        !resolve(library, "crypto_pwhash_str_needs_rehash", loaded.needsRehash))
        return nullptr;
    return &loaded;
}

} // namespace

const SodiumFunctions* sodiumFunctions()
{
    static const SodiumFunctions* const functions = load();
    return functions;
}

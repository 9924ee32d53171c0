#include "staff/staffpassword.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sodium.h>

#include "staff/sodiumfunctions.h"

const StaffHashCost staffHashCost = {crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE};
const StaffHashCost staffHashCostLimit = {crypto_pwhash_OPSLIMIT_SENSITIVE,
                                          crypto_pwhash_MEMLIMIT_SENSITIVE};

namespace {

// libsodium reads a hash string from a buffer of exactly crypto_pwhash_STRBYTES bytes.
struct HashBuffer {
    char text[crypto_pwhash_STRBYTES] = {};

    // False when the string does not fit with its NUL, or holds a NUL of its own.
    bool assign(const std::string& hash)
    {
        if (hash.size() >= sizeof text || hash.find('\0') != std::string::npos)
            return false;
        std::memcpy(text, hash.data(), hash.size());
        return true;
    }
};

// The memory (KiB) and passes a well-formed argon2id string asks for.
bool readCost(const char* hash, unsigned long& memoryKiB, unsigned long& passes)
{
    return std::sscanf(hash, "$argon2id$v=%*u$m=%lu,t=%lu,", &memoryKiB, &passes) == 2;
}

// crypto_pwhash_str always writes a 16-byte salt and a 32-byte hash, in base64 without padding.
// The decoder would take shorter ones too, so a cut string would pass for a hash of another
// password instead of a damaged one.
bool hasWholeSaltAndHash(const std::string& text)
{
    const std::size_t saltChars = 22, hashChars = 43;
    std::size_t hashStart = text.rfind('$');
    if (hashStart == std::string::npos || hashStart == 0)
        return false;
    std::size_t saltStart = text.rfind('$', hashStart - 1);
    return saltStart != std::string::npos && hashStart - saltStart - 1 == saltChars &&
           text.size() - hashStart - 1 == hashChars;
}

} // namespace

bool staffCryptoReady()
{
    // sodium_init may be called any number of times: 1 means it had already run.
    const SodiumFunctions* sodium = sodiumFunctions();
    return sodium != nullptr && sodium->init() >= 0;
}

std::string hashStaffPassword(const char* password, std::size_t length, const StaffHashCost& cost)
{
    HashBuffer hash;
    if (!staffCryptoReady() ||
        sodiumFunctions()->hash(hash.text, password, length, cost.opsLimit, cost.memLimit) != 0)
        return "";
    return hash.text;
}

bool isStaffHash(const std::string& text)
{
    HashBuffer hash;
    if (!staffCryptoReady() || !hash.assign(text) || !hasWholeSaltAndHash(text) ||
        std::strncmp(hash.text, crypto_pwhash_STRPREFIX, std::strlen(crypto_pwhash_STRPREFIX)) != 0)
        return false;
    // needs_rehash decodes the whole string (version, parameters, salt and hash in base64) and
    // answers -1 only for one that does not decode; 0 or 1 just compare the cost with ours.
    if (sodiumFunctions()->needsRehash(hash.text, staffHashCost.opsLimit, staffHashCost.memLimit) <
        0)
        return false;
    unsigned long memoryKiB = 0, passes = 0;
    return readCost(hash.text, memoryKiB, passes) &&
           memoryKiB <= staffHashCostLimit.memLimit / 1024 && passes <= staffHashCostLimit.opsLimit;
}

PasswordCheck checkStaffPassword(const std::string& hash, const char* password, std::size_t length)
{
    HashBuffer stored;
    if (!staffCryptoReady() || !stored.assign(hash))
        return PasswordCheck::Failed;
    // A mismatch is reported with EINVAL; a failed allocation of the hash's memory, or an
    // argon2id string that does not decode, leaves another errno.
    errno = 0;
    if (sodiumFunctions()->verify(stored.text, password, length) == 0)
        return PasswordCheck::Right;
    return errno == EINVAL ? PasswordCheck::Wrong : PasswordCheck::Failed;
}

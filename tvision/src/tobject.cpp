/*
 * Runs shutDown before delete, while derived overrides still apply; null is ignored.
 */
#include <tvision/tobject.h>

void TObject::destroy(TObject* o)
{
    if (o != nullptr) {
        o->shutDown();
        delete o;
    }
}

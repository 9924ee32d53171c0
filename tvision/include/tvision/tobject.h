#ifndef TVISION_TOBJECT_H
#define TVISION_TOBJECT_H

class TObject {
public:
    virtual ~TObject() {}
    // Calls shutDown, then deletes the object; a null pointer is ignored.
    static void destroy(TObject* o);
    virtual void shutDown() {}
};

#endif

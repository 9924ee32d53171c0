#ifndef TVISION_TSTREAMABLE_H
#define TVISION_TSTREAMABLE_H

// The stream classes, only as far as the collections' readItem and writeItem name them: this
// layer writes no object to a stream.
class ipstream {
public:
    virtual ~ipstream() {}
};

class opstream {
public:
    virtual ~opstream() {}
};

class TStreamable {
public:
    virtual ~TStreamable() {}
};

#endif

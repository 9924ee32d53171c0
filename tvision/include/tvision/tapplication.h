#ifndef TVISION_TAPPLICATION_H
#define TVISION_TAPPLICATION_H

#include <tvision/tprogram.h>

class TApplication : public TProgram {
protected:
    TApplication() noexcept;
    virtual ~TApplication();

public:
    virtual void suspend();
    virtual void resume();
    void cascade();
    void tile();
    void dosShell();
    virtual TRect getTileRect();
    virtual void handleEvent(TEvent& event);
};

#endif

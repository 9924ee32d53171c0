/*
 * Declares an application class over TProgram whose constructor and destructor are protected, so
 * only a derived class can be instantiated.
 */
#ifndef TVISION_TAPPLICATION_H
#define TVISION_TAPPLICATION_H

#include <tvision/tprogram.h>

class TApplication : public TProgram {
protected:
    TApplication() noexcept;
    ~TApplication() override;

public:
    void suspend() override;
    void resume() override;
    void cascade();
    void tile();
    void dosShell();
    virtual TRect getTileRect();
    void handleEvent(TEvent& event) override;
};

#endif

/*
 * Declares the desktop group and the small base that holds the function for creating its
 * background.
 */
#ifndef TVISION_TDESKTOP_H
#define TVISION_TDESKTOP_H

#include <tvision/tgroup.h>

class TBackground;

class TDeskInit {
public:
    TDeskInit(TBackground* (*cBackground)(TRect)) noexcept : createBackground(cBackground) {}

protected:
    TBackground* (*createBackground)(TRect);
};

// As TDeskInit is a virtual base without a default constructor, a class derived from this one must
// initialise it itself.
class TDeskTop : public TGroup, public virtual TDeskInit {
public:
    static const char* const name;

    TDeskTop(const TRect& bounds) noexcept;

    void handleEvent(TEvent& event) override;
    static TBackground* initBackground(TRect r);
    void shutDown() override;

    TBackground* background;

private:
    static const char defaultBkgrnd; // the framework's pattern, byte 176
};

#endif

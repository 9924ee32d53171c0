#ifndef TVISION_TINPUTLINE_H
#define TVISION_TINPUTLINE_H

#include <tvision/tview.h>

// A one-line text field over a byte buffer of aMaxLen bytes: at most aMaxLen - 1 bytes of text.
class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, uint aMaxLen) noexcept;
    ~TInputLine();

    virtual ushort dataSize();
    virtual void draw();
    virtual void getData(void* rec);
    virtual TPalette& getPalette() const;
    virtual void handleEvent(TEvent& event);
    void selectAll(Boolean enable, Boolean scroll = True);
    virtual void setData(void* rec);
    virtual void setState(ushort aState, Boolean enable);
    virtual Boolean valid(ushort cmd);

    char* data;
    int maxLen;
    int curPos;
    int firstPos;
    int selStart;
    int selEnd;

    static const char rightArrow;
    static const char leftArrow;
};

#endif

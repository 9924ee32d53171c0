#ifndef ZENTRAVOX_INFO_TFILEVIEWER_H
#define ZENTRAVOX_INFO_TFILEVIEWER_H

#define Uses_TScroller
#define Uses_TScrollBar
#define Uses_TCollection
#define Uses_TRect
#include <tvision/tv.h>

class DosTextReader;

// A read-only scrolling view of a text file. The whole file is read into memory when the view
// is built; the owner supplies the two scroll bars, which move the text under the view.
class TFileViewer : public TScroller {
public:
    // The longest piece of a physical line stored as one line.
    static const int maxStoredLineLength = 256;

    TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                const char* aFileName) noexcept;
    ~TFileViewer() override;

    void readFile(const char* fName);

    Boolean valid(ushort command) override;
    void draw() override;
    void setState(ushort aState, Boolean enable) override;
    void scrollDraw() override;

    char* fileName;
    TCollection* fileLines;
    Boolean isValid;

private:
    void storeCantOpenNotice();
    void readLines(DosTextReader& reader);
    void storeLine(const char* line, int length);
    const char* lineAt(int index);
};

#endif

#ifndef ZENTRAVOX_COMMON_TFITTINGDIALOG_H
#define ZENTRAVOX_COMMON_TFITTINGDIALOG_H

#define Uses_TDialog
#define Uses_TGroup
#define Uses_TRect
#include <tvision/tv.h>

// A dialog of the launcher that keeps its frame on the desktop. The layouts are made for 80 x 25,
// and the screen may be smaller, from the start or after a resize: at the start of its modal run
// and after every change of the desktop's size, the dialog is no larger than the desktop (as the
// framework's size limits make it) and moved by the least that keeps it on the desktop from
// where it was put (made, centred or dragged there); with room again it is back there. Where the
// desktop is large enough nothing changes. Header-only, as the code that includes it links the
// framework and the common library does not.
class TFittingDialog : public TDialog {
public:
    TFittingDialog(const TRect& bounds, TStringView aTitle) noexcept
        : TWindowInit(&TDialog::initFrame), TDialog(bounds, aTitle), placedAt(bounds.a),
          fittedAt(bounds.a)
    {
    }

    // The desktop the dialog is inserted in may be smaller than the dialog.
    ushort execute() override
    {
        if (owner != nullptr) {
            TRect fitted;
            calcBounds(fitted, TPoint{0, 0});
            locate(fitted);
        }
        return TDialog::execute();
    }

    void calcBounds(TRect& bounds, TPoint delta) override
    {
        if (origin != fittedAt)
            placedAt = origin; // put elsewhere since the last fit
        TDialog::calcBounds(bounds, delta);
        if (owner != nullptr) {
            const TPoint extent = bounds.b - bounds.a;
            bounds.a = TPoint{onOwner(placedAt.x, extent.x, owner->size.x),
                              onOwner(placedAt.y, extent.y, owner->size.y)};
            bounds.b = bounds.a + extent;
        }
        fittedAt = bounds.a;
    }

private:
    // The start nearest to wanted of a span of length that ends inside room and starts at 0 or
    // after (at 0 where it is longer than room).
    static int onOwner(int wanted, int length, int room) noexcept
    {
        int last = room - length > 0 ? room - length : 0;
        return wanted < 0 ? 0 : (wanted > last ? last : wanted);
    }

    TPoint placedAt;
    TPoint fittedAt;
};

#endif

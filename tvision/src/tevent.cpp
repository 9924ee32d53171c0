/*
 * Fetches the next mouse or key event from the input queue, or evNothing.
 */
#include <tvision/tevent.h>

#include "tinputqueue.h"

void TEvent::getMouseEvent() noexcept
{
    if (!TInputQueue::pollMouse(*this))
        what = evNothing;
}

void TEvent::getKeyEvent() noexcept
{
    if (!TInputQueue::pollKey(*this))
        what = evNothing;
}

#include "config/tdelaynotice.h"

#include <cstring>

namespace {

// getText fills a buffer of 256 bytes, as the framework's static texts do.
const size_t maxNoticeBytes = 255;

} // namespace

TDelayNotice::TDelayNotice(const TRect& bounds) : TStaticText(bounds, "") {}

void TDelayNotice::show(const std::string& newText)
{
    if (newText == current)
        return;
    current = newText.substr(0, maxNoticeBytes);
    drawView();
}

void TDelayNotice::getText(char* s)
{
    std::memcpy(s, current.c_str(), current.size() + 1);
}

// The bundled framework layer sleeps until input arrives, with no timer, and its drivers also
// wake for the descriptors handed to TPlatform::addWakeDescriptor.
#include "launcher/eventloopwake.h"

#include <tvision/tplatform.h>

EventLoopWake::EventLoopWake(int descriptor) : fd(descriptor)
{
    TPlatform::addWakeDescriptor(fd);
}

EventLoopWake::~EventLoopWake()
{
    TPlatform::removeWakeDescriptor(fd);
}

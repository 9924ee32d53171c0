#ifndef TVISION_SRC_TPLATFORMINTERNAL_H
#define TVISION_SRC_TPLATFORMINTERNAL_H

// True when TPlatform::driver() is the terminal driver (no other driver installed).
bool platformUsesTerminal() noexcept;

#endif

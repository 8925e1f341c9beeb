#pragma once

#include <QtGlobal>

/** Colours as the files store them: blue * 65536 + green * 256 + red (0x00BBGGRR). */
namespace Bgr {

constexpr quint32 black = 0;
constexpr quint32 red = 255;
constexpr quint32 blue = 16711680;      // the marking of Saturdays and of a chosen option
constexpr quint32 grey = 12632256;      // RGB(192,192,192), the window face
constexpr quint32 lightGrey = 14737632; // RGB(224,224,224)
constexpr quint32 white = 16777215;

/** A stored colour value as 0x00BBGGRR: not a number or negative gives 0, larger gives white. */
quint32 fromStored(double stored);

} // namespace Bgr

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dropping the keys that came while a handler ran to its end (the random
// colouring, a video): what the design does with the platform's
// PeekMessage.
#include <cstdint>

// Drops the key presses and releases waiting in the queue. The mouse input
// waiting with them is handled after the running handler has returned, as
// events of their own.
void vider_clavier();

// How many times vider_clavier has run: a key whose command ran it loses its
// own character with the other keys.
std::uint32_t nb_vidages_clavier();

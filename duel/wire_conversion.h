// The console's screen and keys as the duel's network carries them (network/screen.h,
// network/messages.h), and back: the host's console model sent as the network's screen, the
// host's screen shown on the friend's console; the friend's key presses sent and handed to the
// host's game. The two sides' limits and codes are the same, and checked so here.
#pragma once

#include "console_backend.h"
#include "messages.h"
#include "screen.h"
#include "screen_model.h"

namespace quelmora::duel {

// Makes `screen` show what `model` shows: its size, cells, write position, attribute, text cursor
// and title.
void screenForWire(const termconsole::ScreenModel& model, network::Screen& screen);
// Makes `model` show what `screen`, which has a size, shows.
void modelFromWire(const network::Screen& screen, termconsole::ScreenModel& model);

// A key press as the network carries it; one of no key's shape comes out of no key's shape too.
network::KeyPress keyForWire(const termconsole::KeyCodes& key);
termconsole::KeyCodes keyFromWire(const network::KeyPress& key);

}  // namespace quelmora::duel

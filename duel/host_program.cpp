// The host's run: listen, wait for the friend on a screen of the duel's own, then the game.
#include "host_program.h"

#include <memory>
#include <string>
#include <vector>

#include "console_device.h"
#include "exit_status.h"
#include "farewell.h"
#include "game.h"
#include "game_look.h"
#include "host_backend.h"
#include "host_port.h"
#include "local_addresses.h"
#include "play_game.h"
#include "screen_map.h"
#include "system_random.h"

namespace quelmora::duel {
namespace {

// The most addresses the waiting screen lists.
constexpr std::size_t kMostAddresses = 6;
// The waiting screen's text in the plain colour of the game's own texts.
constexpr auto kTextAttribute = static_cast<std::uint16_t>(game_look::kTextColour.c);

std::vector<std::string> addressesFor(const HostOptions& options, bool everyAddress) {
  if (!everyAddress) return {options.listen};
  std::vector<std::string> shown =
      network::addressesToShow(network::interfaceAddresses(), /*ipv4Only=*/false);
  if (shown.size() > kMostAddresses) shown.resize(kMostAddresses);
  return shown;
}

// The screen before the friend comes: what to give them, and who plays what.
void drawWaiting(termconsole::ScreenModel& screen, const std::vector<std::string>& addresses,
                 std::uint16_t port, const std::string& code, int hostSide) {
  screen.setAttribute(kTextAttribute);
  screen.clear();
  screen.setCursor(false, screen.cursorSize());
  screen.setTitle(game_look::kTitle);
  int row = 1;
  const auto line = [&](const std::string& text) {
    screen.setWritePosition(1, row++);
    screen.write(text.data(), text.size());
  };
  line("Waiting for your friend to join.");
  row++;
  line("They run: quelmora-duel join ADDRESS:PORT CODE");
  row++;
  bool first = true;
  for (const std::string& address : addresses) {
    line((first ? "Address  " : "         ") + network::endpointText(address, port));
    first = false;
  }
  if (addresses.empty()) line("Address  this machine's address, port " + std::to_string(port));
  line("Code     " + code);
  row++;
  line(std::string("You play ") + game_look::stoneGlyph(hostSide) +
       (hostSide == 1 ? " (player 1, first)." : " (player 2)."));
  line("The connection is not encrypted.");
  row++;
  line("q stops waiting.");
}

}  // namespace

int hostGame(const HostOptions& options, termconsole::WakingBackend& terminal) {
  std::string error;
  std::optional<network::Listener> listener =
      network::Listener::open(options.listen, options.port, error);
  if (!listener) {
    sayAtExit("cannot listen on " +
              network::endpointText(options.listen.empty() ? "every address" : options.listen,
                                    options.port) +
              ": " + error);
    return exit_status::kFailed;
  }
  const std::string code = options.code.empty() ? network::newJoinCode() : options.code;
  if (code.empty()) {
    sayAtExit("the system gives no random bytes for a join code: choose one with --code");
    return exit_status::kFailed;
  }
  const std::uint16_t port = listener->port();
  const bool everyAddress = listener->everyAddress();
  // Never destroyed: the console may present through the back end until the very end.
  auto* session = new HostSession(std::move(*listener), code, 3 - options.side);
  static Game game;
  auto* host = new HostBackend(terminal, game, *session, options.side);
  termconsole::Console::instance().useBackend(host);

  auto waiting = std::make_unique<termconsole::ScreenModel>();
  drawWaiting(*waiting, addressesFor(options, everyAddress), port, code, options.side);
  if (!host->waitForFriend(*waiting)) return exit_status::kPlayed;
  quelmora::playGame(game);
  const std::string farewell = host->finish();
  if (!farewell.empty()) sayAtExit(farewell);
  return exit_status::kPlayed;
}

}  // namespace quelmora::duel

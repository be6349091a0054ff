// The host's run: listen, wait for the friend on a screen of the duel's own, then the game.
#include "host_program.h"

#include <memory>
#include <string>
#include <vector>

#include "console_device.h"
#include "duel_texts.h"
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

// What the host's run is made of, made together before the terminal is taken and kept to the
// program's end: the terminal front end shows the back end's last screen once more as it gives the
// terminal back, in an exit handler registered when it takes the terminal, which therefore runs
// before these are destroyed.
struct HostRun {
  HostRun(network::Listener listener, const std::string& code, int hostSide,
          termconsole::WakingBackend& terminal)
      : session(std::move(listener), code, 3 - hostSide),
        backend(terminal, game, session, hostSide) {}

  HostSession session;
  Game game;
  HostBackend backend;
};

// The addresses with the port to give the friend; none when the machine's cannot be listed.
std::vector<std::string> endpointsFor(const HostOptions& options,
                                      const network::Listener& listener) {
  std::vector<std::string> addresses = {options.listen};
  if (listener.everyAddress()) {
    addresses = network::addressesToShow(network::interfaceAddresses(), listener.families());
    if (addresses.size() > kMostAddresses) addresses.resize(kMostAddresses);
  }
  std::vector<std::string> endpoints;
  for (const std::string& address : addresses) {
    endpoints.push_back(network::endpointText(address, listener.port()));
  }
  return endpoints;
}

// The screen before the friend comes: what to give them, and who plays what.
void drawWaiting(termconsole::ScreenModel& screen, const std::vector<std::string>& lines) {
  screen.setAttribute(kTextAttribute);
  screen.clear();
  screen.setCursor(false, screen.cursorSize());
  screen.setTitle(game_look::kTitle);
  int row = 1;
  for (const std::string& line : lines) {
    screen.setWritePosition(1, row++);
    screen.write(line.data(), line.size());
  }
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
  auto waiting = std::make_unique<termconsole::ScreenModel>();
  drawWaiting(*waiting, texts::waitingScreen(endpointsFor(options, *listener), listener->port(),
                                             code, options.side));
  static std::unique_ptr<HostRun> run;
  run = std::make_unique<HostRun>(std::move(*listener), code, options.side, terminal);
  HostBackend& host = run->backend;
  termconsole::Console::instance().useBackend(&host);
  terminal.setEndingHook([](void* backend) { static_cast<HostBackend*>(backend)->programEnds(); },
                         &host);

  if (!host.waitForFriend(*waiting)) return exit_status::kPlayed;
  quelmora::playGame(run->game);
  const std::string farewell = host.finish();
  if (!farewell.empty()) sayAtExit(farewell);
  return exit_status::kPlayed;
}

}  // namespace quelmora::duel

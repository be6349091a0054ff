// Many clients of a host on 127.0.0.1, each bound to a source address of its own in 127.0.0.0/8
// (all of which are the loopback's), run on a thread of their own until the object goes: the
// strangers who hold connections open without a word, and the guessers who send wrong codes as
// fast as the host answers them. Each client opens its connection again as soon as it ends.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace quelmora::terminal_testing {

class LoopbackCrowd {
 public:
  enum class Behaviour {
    kIdle,   // connects and says nothing
    kGuess,  // says a hello with a wrong code, reads the answer, closes
  };
  struct Options {
    int port = 0;
    std::size_t addresses = 1;
    std::size_t connectionsEach = 1;
    Behaviour behaviour = Behaviour::kIdle;
    // The crowd's addresses are 127.(64 + group).x.y: crowds of other groups never share one.
    int group = 0;
  };

  // What the crowd has met so far.
  struct Tally {
    std::size_t opened = 0;               // connections made
    std::size_t closedByHost = 0;         // ended by the host before the client closed them
    std::map<int, std::size_t> refusals;  // the host's refusals, by reason (network::RefusalReason)
  };

  explicit LoopbackCrowd(const Options& options);
  ~LoopbackCrowd();
  LoopbackCrowd(const LoopbackCrowd&) = delete;
  LoopbackCrowd& operator=(const LoopbackCrowd&) = delete;

  Tally tally() const;
  // Stops the clients and closes their connections; the tally stays.
  void stop();

  // The source address of client `index` of crowd `group`.
  static std::string address(int group, std::size_t index);

 private:
  void run();

  Options options_;
  mutable std::mutex mutex_;
  Tally tally_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quelmora::terminal_testing

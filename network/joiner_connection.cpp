// The joiner's conversation: the hello, the host's answer, then what the host sends.
#include "joiner_connection.h"

#include <string>

#include "screen_delta_applier.h"

namespace quelmora::network {

JoinerConnection::JoinerConnection(std::string_view code, Clock::time_point connectedAt,
                                   std::uint16_t version)
    : ConnectionCore(connectedAt) {
  link().send(Hello{version, std::string(code)}, connectedAt);
}

// Until the host has answered, a Welcome or a Refused is all that is accepted; any other message
// that reaches this method drops the connection.
JoinerEvent JoinerConnection::answer(const Message& message, Clock::time_point now) {
  JoinerEvent event;
  if (const Welcome* welcome = std::get_if<Welcome>(&message)) {
    link().open(now);
    side_ = welcome->side;
    event.kind = JoinerEvent::Kind::Welcomed;
    event.side = side_;
    return event;
  }
  if (const Refused* refused = std::get_if<Refused>(&message)) {
    link().close();
    event.kind = JoinerEvent::Kind::Refused;
    event.refusal = *refused;
    return event;
  }
  return dropped(DropReason::Unexpected);
}

JoinerEvent JoinerConnection::whilePlaying(const Message& message) {
  JoinerEvent event;
  if (const ScreenPart* part = std::get_if<ScreenPart>(&message)) {
    // The part is applied to `screen_` straight away. A Partial result returns an event of kind
    // None, so the program is not told to show a copy that is still being changed; only Complete
    // raises Screen.
    switch (applyScreenPart(part->bytes, part->size, screen_)) {
      case ScreenApply::Malformed:
        return dropped(DropReason::Malformed);
      case ScreenApply::Complete:
        event.kind = JoinerEvent::Kind::Screen;
        return event;
      case ScreenApply::Partial:
        return event;
    }
  }
  if (const Notice* notice = std::get_if<Notice>(&message)) {
    event.kind = JoinerEvent::Kind::Notice;
    event.notice = *notice;
    return event;
  }
  if (const SaveRecord* record = std::get_if<SaveRecord>(&message)) {
    event.kind = JoinerEvent::Kind::Save;
    event.save = record->save;
    return event;
  }
  if (const Goodbye* goodbye = std::get_if<Goodbye>(&message)) {
    link().close();
    event.kind = JoinerEvent::Kind::HostLeft;
    event.goodbye = *goodbye;
    return event;
  }
  // Messages that make no sense at this stage end here, a second Welcome among them.
  return dropped(DropReason::Unexpected);
}

JoinerConnection::Step JoinerConnection::receive(const std::uint8_t* bytes, std::size_t size,
                                                 Clock::time_point now) {
  // playing() is asked when a message is delivered, not when receive is called, so the choice
  // between the two handlers follows the state the connection has at that moment.
  return read(bytes, size, now, [&](const Message& message) {
    return playing() ? whilePlaying(message) : answer(message, now);
  });
}

bool JoinerConnection::sendKey(const KeyPress& key, Clock::time_point now) {
  // The tests run in this order and stop at the first failure, so nothing is queued before the
  // welcome or for a key validKey refuses.
  return welcomed() && validKey(key) && link().send(Key{key}, now);
}

}  // namespace quelmora::network

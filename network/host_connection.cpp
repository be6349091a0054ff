// The host's conversation: the hello's checks in the order that gives a stranger the least, then
// the friend's keys.
#include "host_connection.h"

#include <algorithm>
#include <limits>

namespace quelmora::network {

HostConnection::HostConnection(const JoinCode& code, AttemptLimiter& limiter,
                               std::uint8_t friendSide, const AddressKey& from,
                               Clock::time_point acceptedAt)
    : ConnectionCore(acceptedAt),
      code_(code),
      limiter_(limiter),
      friendSide_(friendSide),
      from_(from) {}

HostEvent HostConnection::refuse(const Refused& refused, HostEvent::Kind kind,
                                 Clock::time_point now) {
  link().send(refused, now);
  link().closeAfterSending(now);
  HostEvent event;
  event.kind = kind;
  return event;
}

HostEvent HostConnection::answerHello(const Hello& hello, Clock::time_point now, bool busy) {
  // Another version first: it cannot be told anything else. Then busy, and the wait, before the
  // code is even compared, so that they cost a guesser a try without telling them anything.
  if (hello.version != kProtocolVersion) {
    HostEvent event = refuse({RefusalReason::OtherVersion, kProtocolVersion, hello.version, 0},
                             HostEvent::Kind::OtherVersion, now);
    event.otherVersion = hello.version;
    return event;
  }
  if (busy) return refuse({RefusalReason::Busy}, HostEvent::Kind::Busy, now);
  const std::chrono::seconds wait = limiter_.waitFor(from_, now);
  if (wait.count() > 0) {
    const auto seconds = static_cast<std::uint16_t>(std::min<std::chrono::seconds::rep>(
        wait.count(), std::numeric_limits<std::uint16_t>::max()));
    HostEvent event = refuse({RefusalReason::TryLater, kProtocolVersion, kProtocolVersion, seconds},
                             HostEvent::Kind::Held, now);
    event.wait = wait;
    return event;
  }
  if (!code_.matches(hello.code)) {
    limiter_.wrongCode(from_, now);
    return refuse({RefusalReason::WrongCode}, HostEvent::Kind::WrongCode, now);
  }
  limiter_.joined(from_);
  link().open(now);
  link().send(Welcome{friendSide_}, now);
  HostEvent event;
  event.kind = HostEvent::Kind::Joined;
  return event;
}

HostEvent HostConnection::whilePlaying(const Message& message) {
  HostEvent event;
  if (const Key* key = std::get_if<Key>(&message)) {
    event.kind = HostEvent::Kind::Key;
    event.key = key->press;
    return event;
  }
  if (const Goodbye* goodbye = std::get_if<Goodbye>(&message)) {
    link().close();
    event.kind = HostEvent::Kind::Left;
    event.goodbye = *goodbye;
    event.goodbye.side = friendSide_;  // whoever it says left, it is the friend
    return event;
  }
  return dropped(DropReason::Unexpected);
}

HostConnection::Step HostConnection::receive(const std::uint8_t* bytes, std::size_t size,
                                             Clock::time_point now, bool busy) {
  return read(bytes, size, now, [&](const Message& message) {
    if (playing()) return whilePlaying(message);
    if (const Hello* hello = std::get_if<Hello>(&message)) return answerHello(*hello, now, busy);
    return dropped(DropReason::Unexpected);
  });
}

bool HostConnection::sendScreen(const Screen& screen, Clock::time_point now) {
  if (!joined()) return false;
  frames_.clear();
  if (!screen_.encode(screen, frames_)) return true;
  return link().sendFrames(frames_, now);
}

bool HostConnection::sendNotice(const Notice& notice, Clock::time_point now) {
  return joined() && link().send(notice, now);
}

bool HostConnection::sendSaveRecord(const SaveValues& save, Clock::time_point now) {
  // The joiner would refuse a record out of its ranges and drop the connection for it.
  return joined() && inRange(save) && link().send(SaveRecord{save}, now);
}

}  // namespace quelmora::network

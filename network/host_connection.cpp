// The host's conversation: the hello's checks in the order that gives a stranger the least, then
// the friend's keys.
#include "host_connection.h"

#include <algorithm>
#include <limits>

namespace quelmora::network {

HostConnection::HostConnection(const JoinCode& code, AttemptLimiter& limiter,
                               std::uint8_t friendSide, const AddressKey& from,
                               Clock::time_point acceptedAt)
    : code_(code), limiter_(limiter), friendSide_(friendSide), from_(from), link_(acceptedAt) {}

HostEvent HostConnection::dropped(DropReason reason) {
  link_.close();
  HostEvent event;
  event.kind = HostEvent::Kind::Dropped;
  event.drop = reason;
  return event;
}

HostEvent HostConnection::refuse(const Refused& refused, HostEvent::Kind kind,
                                 Clock::time_point now) {
  link_.send(refused, now);
  link_.closeAfterSending(now);
  HostEvent event;
  event.kind = kind;
  return event;
}

HostEvent HostConnection::answerHello(const Hello& hello, Clock::time_point now, bool busy) {
  // Another version first: it cannot be told anything else. Then busy, and the waits, before the
  // code is even compared, so that they cost a guesser a try without telling them anything.
  if (hello.version != kProtocolVersion) {
    HostEvent event = refuse({RefusalReason::OtherVersion, kProtocolVersion, hello.version, 0},
                             HostEvent::Kind::OtherVersion, now);
    event.otherVersion = hello.version;
    return event;
  }
  if (busy) return refuse({RefusalReason::Busy}, HostEvent::Kind::Busy, now);
  const AttemptLimiter::Verdict verdict = limiter_.admit(from_, now);
  if (verdict.kind != AttemptLimiter::Verdict::Kind::Compare) {
    const bool held = verdict.kind == AttemptLimiter::Verdict::Kind::AddressWaits;
    const auto seconds = static_cast<std::uint16_t>(std::min<std::chrono::seconds::rep>(
        verdict.wait.count(), std::numeric_limits<std::uint16_t>::max()));
    HostEvent event = refuse({held ? RefusalReason::TryLater : RefusalReason::Crowded,
                              kProtocolVersion, kProtocolVersion, seconds},
                             held ? HostEvent::Kind::Held : HostEvent::Kind::Crowded, now);
    event.wait = verdict.wait;
    return event;
  }
  if (!code_.matches(hello.code)) {
    limiter_.wrongCode(from_, now);
    return refuse({RefusalReason::WrongCode}, HostEvent::Kind::WrongCode, now);
  }
  limiter_.joined(from_);
  link_.open(now);
  link_.send(Welcome{friendSide_}, now);
  HostEvent event;
  event.kind = HostEvent::Kind::Joined;
  return event;
}

HostEvent HostConnection::whilePlaying(const Message& message, Clock::time_point now) {
  HostEvent event;
  if (link_.keepAlive(message, now)) return event;
  if (const Key* key = std::get_if<Key>(&message)) {
    event.kind = HostEvent::Kind::Key;
    event.key = key->codes;
    return event;
  }
  if (const Goodbye* goodbye = std::get_if<Goodbye>(&message)) {
    link_.close();
    event.kind = HostEvent::Kind::Left;
    event.goodbye = *goodbye;
    event.goodbye.side = friendSide_;  // whoever it says left, it is the friend
    return event;
  }
  return dropped(DropReason::Unexpected);
}

HostConnection::Step HostConnection::receive(const std::uint8_t* bytes, std::size_t size,
                                             Clock::time_point now, bool busy) {
  Message message;
  const ConnectionLink::Read read = link_.read(bytes, size, now, message);
  Step step;
  step.consumed = read.consumed;
  if (read.status == ConnectionLink::Read::Status::Dropped) {
    step.event = dropped(read.drop);
  } else if (read.status == ConnectionLink::Read::Status::Message) {
    if (link_.phase() == ConnectionLink::Phase::Open) {
      step.event = whilePlaying(message, now);
    } else if (const Hello* hello = std::get_if<Hello>(&message)) {
      step.event = answerHello(*hello, now, busy);
    } else {
      step.event = dropped(DropReason::Unexpected);
    }
  }
  return step;
}

HostEvent HostConnection::tick(Clock::time_point now) {
  DropReason reason = DropReason::Silence;
  if (link_.overdue(now, reason)) return dropped(reason);
  return {};
}

HostEvent HostConnection::peerClosed() {
  const ConnectionLink::Phase phase = link_.phase();
  if (phase == ConnectionLink::Phase::Closing || phase == ConnectionLink::Phase::Closed) {
    link_.close();
    return {};
  }
  return dropped(DropReason::PeerClosed);
}

bool HostConnection::sendScreen(const termconsole::ScreenModel& model, Clock::time_point now) {
  if (!joined()) return false;
  frames_.clear();
  if (!screen_.encode(model, frames_)) return true;
  return link_.sendFrames(frames_, now);
}

bool HostConnection::sendNotice(const Notice& notice, Clock::time_point now) {
  return joined() && link_.send(notice, now);
}

bool HostConnection::sendSaveRecord(const SaveValues& save, Clock::time_point now) {
  // The joiner would refuse a record out of its ranges and drop the connection for it.
  return joined() && inRange(save) && link_.send(SaveRecord{save}, now);
}

bool HostConnection::sendGoodbye(const Goodbye& goodbye, Clock::time_point now) {
  if (!joined() || !link_.send(goodbye, now)) return false;
  link_.closeAfterSending(now);
  return true;
}

}  // namespace quelmora::network

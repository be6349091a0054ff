// The joiner's conversation: the hello, the host's answer, then what the host sends.
#include "joiner_connection.h"

#include <string>

#include "screen_delta_applier.h"

namespace quelmora::network {

JoinerConnection::JoinerConnection(std::string_view code, Clock::time_point connectedAt,
                                   std::uint16_t version)
    : link_(connectedAt) {
  link_.send(Hello{version, std::string(code)}, connectedAt);
}

JoinerEvent JoinerConnection::dropped(DropReason reason) {
  link_.close();
  JoinerEvent event;
  event.kind = JoinerEvent::Kind::Dropped;
  event.drop = reason;
  return event;
}

JoinerEvent JoinerConnection::answer(const Message& message, Clock::time_point now) {
  JoinerEvent event;
  if (const Welcome* welcome = std::get_if<Welcome>(&message)) {
    link_.open(now);
    side_ = welcome->side;
    event.kind = JoinerEvent::Kind::Welcomed;
    event.side = side_;
    return event;
  }
  if (const Refused* refused = std::get_if<Refused>(&message)) {
    link_.close();
    event.kind = JoinerEvent::Kind::Refused;
    event.refusal = *refused;
    return event;
  }
  return dropped(DropReason::Unexpected);
}

JoinerEvent JoinerConnection::whilePlaying(const Message& message, Clock::time_point now) {
  JoinerEvent event;
  if (link_.keepAlive(message, now)) return event;
  if (const ScreenPart* part = std::get_if<ScreenPart>(&message)) {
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
    link_.close();
    event.kind = JoinerEvent::Kind::HostLeft;
    event.goodbye = *goodbye;
    return event;
  }
  return dropped(DropReason::Unexpected);
}

JoinerConnection::Step JoinerConnection::receive(const std::uint8_t* bytes, std::size_t size,
                                                 Clock::time_point now) {
  Message message;
  const ConnectionLink::Read read = link_.read(bytes, size, now, message);
  Step step;
  step.consumed = read.consumed;
  if (read.status == ConnectionLink::Read::Status::Dropped) {
    step.event = dropped(read.drop);
  } else if (read.status == ConnectionLink::Read::Status::Message) {
    step.event = link_.phase() == ConnectionLink::Phase::Open ? whilePlaying(message, now)
                                                              : answer(message, now);
  }
  return step;
}

JoinerEvent JoinerConnection::tick(Clock::time_point now) {
  DropReason reason = DropReason::Silence;
  if (link_.overdue(now, reason)) return dropped(reason);
  return {};
}

JoinerEvent JoinerConnection::peerClosed() {
  const ConnectionLink::Phase phase = link_.phase();
  if (phase == ConnectionLink::Phase::Closing || phase == ConnectionLink::Phase::Closed) {
    link_.close();
    return {};
  }
  return dropped(DropReason::PeerClosed);
}

bool JoinerConnection::sendKey(const termconsole::KeyCodes& key, Clock::time_point now) {
  return welcomed() && validKey(key) && link_.send(Key{key}, now);
}

bool JoinerConnection::sendGoodbye(const Goodbye& goodbye, Clock::time_point now) {
  if (!welcomed() || !link_.send(goodbye, now)) return false;
  link_.closeAfterSending(now);
  return true;
}

}  // namespace quelmora::network

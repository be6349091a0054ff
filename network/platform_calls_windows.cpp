// The network room's calls that differ between systems, on Windows: Winsock 2, started on first use
// and cleaned up at exit; sockets made non-blocking by ioctlsocket and kept from child processes;
// WSAPoll for the poll set, and select for a connection being made (which WSAPoll does not report
// as failed on every Windows); Winsock's error codes as errno values; BCryptGenRandom for random
// bytes; GetAdaptersAddresses for the interfaces' addresses. Windows has no SIGPIPE: a send to a
// peer that has gone fails (WSAECONNRESET), nothing more.
#include "platform_calls.h"

// After winsock2.h (platform_sockets.h), which these need.
#include <bcrypt.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "local_addresses.h"

namespace quelmora::network {
namespace platform {
namespace {

// Winsock's codes that the room tells apart, and the errno values they stand for. A connection
// under way (WSAEWOULDBLOCK from connect) is EINPROGRESS: startConnecting says so.
struct ErrorPair {
  int winsock;
  int posix;
};
constexpr ErrorPair kErrors[] = {
    {WSAEINTR, EINTR},
    {WSAEWOULDBLOCK, EWOULDBLOCK},
    {WSAEAFNOSUPPORT, EAFNOSUPPORT},
    {WSAEADDRNOTAVAIL, EADDRNOTAVAIL},
    {WSAEADDRINUSE, EADDRINUSE},
    {WSAECONNREFUSED, ECONNREFUSED},
    {WSAECONNRESET, ECONNRESET},
    {WSAETIMEDOUT, ETIMEDOUT},
    {WSAEHOSTUNREACH, EHOSTUNREACH},
    {WSAENETUNREACH, ENETUNREACH},
};

int posixError(int winsock) {
  for (const ErrorPair& pair : kErrors) {
    if (pair.winsock == winsock) return pair.posix;
  }
  return winsock;  // kept as it is: errorText() still says it
}

// The Winsock code that `error` stands for, or 0 when it is an errno value without one.
int winsockError(int error) {
  for (const ErrorPair& pair : kErrors) {
    if (pair.posix == error) return pair.winsock;
  }
  return error >= WSABASEERR ? error : 0;
}

// The system's words for a Winsock or Windows code, without the line end it gives them.
std::string systemText(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string said = length > 0 && text != nullptr ? std::string(text, length) : std::string();
  LocalFree(text);
  while (!said.empty() &&
         (said.back() == '\n' || said.back() == '\r' || said.back() == ' ' || said.back() == '.')) {
    said.pop_back();
  }
  return said.empty() ? "error " + std::to_string(code) : said;
}

// Winsock for as long as the program runs: WSAStartup on first use, WSACleanup at exit.
class Winsock {
 public:
  Winsock() {
    WSADATA data;
    status_ = WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() {
    if (status_ == 0) WSACleanup();
  }
  Winsock(const Winsock&) = delete;
  Winsock& operator=(const Winsock&) = delete;

  int status() const { return status_; }

 private:
  int status_ = 0;
};

// Whether Winsock is started; when it cannot be, lastError() says why.
bool started() {
  static const Winsock winsock;
  if (winsock.status() == 0) return true;
  WSASetLastError(winsock.status());
  return false;
}

// Makes the new socket `socket` what every socket of the room is: non-blocking and kept from
// child processes. Returns it, or kNoSocket (and `socket` closed) when it cannot.
SocketHandle madeReady(SocketHandle socket) {
  if (socket == INVALID_SOCKET) return kNoSocket;
  // Only some layered providers refuse this, and a child process is no harm to the game.
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
  u_long nonBlocking = 1;
  if (ioctlsocket(socket, FIONBIO, &nonBlocking) == 0) return socket;
  const int error = WSAGetLastError();
  closesocket(socket);
  WSASetLastError(error);
  return kNoSocket;
}

// Room for the C library's words for an errno value.
constexpr std::size_t kErrorTextBytes = 128;

// What one call moves at most: Winsock counts in int.
int callSize(std::size_t size) {
  return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

SocketHandle openSocket(int family, int type, int protocol) {
  if (!started()) return kNoSocket;
  constexpr DWORD kFlags = WSA_FLAG_OVERLAPPED;  // as socket() makes them
  SOCKET socket =
      WSASocketW(family, type, protocol, nullptr, 0, kFlags | WSA_FLAG_NO_HANDLE_INHERIT);
  // Windows 7 before its first service pack does not know the flag; madeReady does its work.
  if (socket == INVALID_SOCKET && WSAGetLastError() == WSAEINVAL) {
    socket = WSASocketW(family, type, protocol, nullptr, 0, kFlags);
  }
  return madeReady(socket);
}

SocketHandle acceptConnection(SocketHandle listening, sockaddr_storage& peer) {
  int length = static_cast<int>(sizeof peer);
  return madeReady(::accept(listening, reinterpret_cast<sockaddr*>(&peer), &length));
}

void closeSocket(SocketHandle socket) {
  closesocket(socket);
}

void shutdownSending(SocketHandle socket) {
  shutdown(socket, SD_SEND);
}

bool setOption(SocketHandle socket, int level, int option, int value) {
  return setsockopt(socket, level, option, reinterpret_cast<const char*>(&value),
                    static_cast<int>(sizeof value)) == 0;
}

void allowQuickRebind(SocketHandle) {
  // Windows binds a port that connections of a last game hold in TIME_WAIT without being told.
}

std::ptrdiff_t sendSome(SocketHandle socket, const void* bytes, std::size_t size) {
  return send(socket, static_cast<const char*>(bytes), callSize(size), 0);
}

std::ptrdiff_t receiveSome(SocketHandle socket, void* buffer, std::size_t capacity) {
  return recv(socket, static_cast<char*>(buffer), callSize(capacity), 0);
}

int pollSockets(pollfd* sockets, std::size_t count, int timeout) {
  // WSAPoll refuses an empty set, where poll(2) just waits.
  if (count == 0) {
    Sleep(timeout < 0 ? INFINITE : static_cast<DWORD>(timeout));
    return 0;
  }
  return WSAPoll(sockets, static_cast<ULONG>(count), timeout);
}

int startConnecting(SocketHandle socket, const sockaddr* address, socklen_t length) {
  if (connect(socket, address, length) == 0) return 0;
  const int error = WSAGetLastError();
  return error == WSAEWOULDBLOCK ? EINPROGRESS : posixError(error);
}

int waitConnected(SocketHandle socket, int timeout) {
  // A connection made shows as writable, one refused as an exception.
  fd_set made;
  FD_ZERO(&made);
  FD_SET(socket, &made);
  fd_set failed;
  FD_ZERO(&failed);
  FD_SET(socket, &failed);
  constexpr int kMillisecondsPerSecond = 1000;
  timeval limit = {timeout / kMillisecondsPerSecond,
                   (timeout % kMillisecondsPerSecond) * kMillisecondsPerSecond};
  const int ready = select(0, nullptr, &made, &failed, timeout < 0 ? nullptr : &limit);
  return ready > 0 ? 1 : ready;
}

int connectionError(SocketHandle socket) {
  int failure = 0;
  int length = static_cast<int>(sizeof failure);
  if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&failure), &length) != 0) {
    return lastError();
  }
  return posixError(failure);
}

int lookUp(const char* host, const char* service, const addrinfo& hints, addrinfo*& found) {
  if (!started()) return WSAGetLastError();
  return getaddrinfo(host, service, &hints, &found);
}

std::string lookUpErrorText(int status) {
  // getaddrinfo's statuses are Winsock's codes.
  return systemText(static_cast<DWORD>(status));
}

int lastError() {
  return posixError(WSAGetLastError());
}

std::string errorText(int error) {
  const int winsock = winsockError(error);
  if (winsock != 0) return systemText(static_cast<DWORD>(winsock));
  // strerror_s: Visual C++ warns of strerror.
  char text[kErrorTextBytes] = {};
  strerror_s(text, sizeof text, error);
  return text;
}

bool randomBytes(std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(size, ULONG_MAX));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    bytes += chunk;
    size -= chunk;
  }
  return true;
}

}  // namespace platform

std::vector<InterfaceAddress> interfaceAddresses() {
  std::vector<InterfaceAddress> addresses;
  if (!platform::started()) return addresses;
  constexpr ULONG kFlags =
      GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  // What Windows advises to start with; a machine with more interfaces says how much it needs.
  ULONG bytes = 15 * 1024;
  std::vector<IP_ADAPTER_ADDRESSES> buffer;
  ULONG status = ERROR_BUFFER_OVERFLOW;
  // The list may grow between the calls: a few tries.
  for (int tries = 0; tries < 3 && status == ERROR_BUFFER_OVERFLOW; ++tries) {
    buffer.resize(bytes / sizeof(IP_ADAPTER_ADDRESSES) + 1);
    bytes = static_cast<ULONG>(buffer.size() * sizeof(IP_ADAPTER_ADDRESSES));
    status = GetAdaptersAddresses(AF_UNSPEC, kFlags, nullptr, buffer.data(), &bytes);
  }
  if (status != NO_ERROR) return addresses;
  for (const IP_ADAPTER_ADDRESSES* adapter = buffer.data(); adapter != nullptr;
       adapter = adapter->Next) {
    if (adapter->OperStatus != IfOperStatusUp) continue;
    const bool loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
    for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter->FirstUnicastAddress;
         unicast != nullptr; unicast = unicast->Next) {
      const sockaddr* address = unicast->Address.lpSockaddr;
      if (address == nullptr) continue;
      if (address->sa_family == AF_INET || address->sa_family == AF_INET6) {
        addresses.push_back(interfaceAddressOf(address, loopback));
      }
    }
  }
  return addresses;
}

}  // namespace quelmora::network

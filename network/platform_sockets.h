// The system's socket headers and types under one name, for the network room and the programs that
// wait on its sockets: POSIX's (sockets, addresses, poll) or Winsock 2's, whose sockets are handles
// of a type of their own rather than file descriptors.
#pragma once

#ifdef _WIN32
#include <winsock2.h>  // before anything that includes windows.h
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#endif

namespace quelmora::network {

#ifdef _WIN32
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
#else
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
#endif

}  // namespace quelmora::network

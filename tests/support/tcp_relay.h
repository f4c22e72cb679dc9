// A relay of TCP connections on 127.0.0.1 to a server's port, which stands
// for that server where a test takes it away from a program without
// disturbing the other tests that use it: Cut ends every connection through
// the relay and refuses new ones, as a server that shuts down does; Resume
// takes new ones again, as a server started again does (the connections cut
// stay ended). It relays in a thread of its own while it lives.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class TTCP_Relay {
 public:
  explicit TTCP_Relay(int AServer_Port) : iServer_Port(AServer_Port) {
    if (::pipe2(iWake, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the relay");
    iPort = Listen(0);
    Thread = std::thread([this] { Relay(); });
  }
  ~TTCP_Relay() {
    Order('q');
    Thread.join();
    ::close(iWake[0]);
    ::close(iWake[1]);
  }
  TTCP_Relay(const TTCP_Relay&) = delete;
  TTCP_Relay& operator=(const TTCP_Relay&) = delete;

  // The port that programs connect to in place of the server's.
  int Port() const { return iPort; }
  // Returns once every connection through the relay is closed and the port refuses.
  void Cut() { Order('c'); }
  // Returns once the port takes connections again.
  void Resume() { Order('r'); }

 private:
  struct TPair {
    int iClient, iServer;
  };

  // The relay's thread does what it is told, and says so.
  void Order(char AOrder) {
    std::unique_lock<std::mutex> Lock(Mutex);
    bDone = false;
    if (::write(iWake[1], &AOrder, 1) != 1) throw std::runtime_error("the relay cannot be told");
    Done.wait(Lock, [this] { return bDone; });
  }
  void Acknowledge() {
    std::lock_guard<std::mutex> Lock(Mutex);
    bDone = true;
    Done.notify_all();
  }

  // Listens on APort (0: any free one), which it returns.
  int Listen(int APort) {
    iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int iOn = 1;
    ::setsockopt(iListen, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof iOn);
    sockaddr_in Address = Loopback(APort);
    socklen_t iLength = sizeof Address;
    if (iListen < 0 || ::bind(iListen, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        ::listen(iListen, 16) != 0 || ::getsockname(iListen, reinterpret_cast<sockaddr*>(&Address), &iLength) != 0)
      throw std::runtime_error("the relay cannot listen: " + std::string(std::strerror(errno)));
    return ntohs(Address.sin_port);
  }
  static sockaddr_in Loopback(int APort) {
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_port = htons(static_cast<uint16_t>(APort));
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return Address;
  }

  void Accept() {
    const int iClient = ::accept4(iListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (iClient < 0) return;
    const int iServer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in Address = Loopback(iServer_Port);
    if (iServer < 0 || ::connect(iServer, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) != 0) {
      ::close(iClient);
      if (iServer >= 0) ::close(iServer);
      return;
    }
    Pairs.push_back({iClient, iServer});
  }

  // What one side sent, written whole to the other; false once either ends.
  static bool Pass(int AFrom, int ATo) {
    char Buffer[65536];
    const ssize_t iRead = ::read(AFrom, Buffer, sizeof Buffer);
    if (iRead <= 0) return iRead < 0 && errno == EINTR;
    for (ssize_t iDone = 0; iDone < iRead;) {
      const ssize_t iWritten = ::write(ATo, Buffer + iDone, static_cast<size_t>(iRead - iDone));
      if (iWritten < 0 && errno == EINTR) continue;
      if (iWritten <= 0) return false;
      iDone += iWritten;
    }
    return true;
  }

  void Close_Pairs() {
    for (const TPair& Pair : Pairs) {
      ::close(Pair.iClient);
      ::close(Pair.iServer);
    }
    Pairs.clear();
  }

  void Relay() {
    for (;;) {
      std::vector<pollfd> vPolled{{iWake[0], POLLIN, 0}, {iListen, POLLIN, 0}};
      for (const TPair& Pair : Pairs) {
        vPolled.push_back({Pair.iClient, POLLIN, 0});
        vPolled.push_back({Pair.iServer, POLLIN, 0});
      }
      if (::poll(vPolled.data(), vPolled.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (vPolled[0].revents != 0) {
        char cOrder = 0;
        if (::read(iWake[0], &cOrder, 1) != 1) continue;
        if (cOrder == 'r') {
          if (iListen < 0) Listen(iPort);
        } else {
          Close_Pairs();
          if (iListen >= 0) ::close(iListen);
          iListen = -1;
        }
        Acknowledge();
        if (cOrder == 'q') return;
        continue;
      }
      std::vector<TPair> vKept;
      for (size_t i = 0; i < Pairs.size(); ++i) {
        const TPair& Pair = Pairs[i];
        const short iFrom_Client = vPolled[2 + 2 * i].revents, iFrom_Server = vPolled[3 + 2 * i].revents;
        const bool bOpen = (iFrom_Client == 0 || Pass(Pair.iClient, Pair.iServer)) &&
                           (iFrom_Server == 0 || Pass(Pair.iServer, Pair.iClient));
        if (bOpen) {
          vKept.push_back(Pair);
        } else {
          ::close(Pair.iClient);
          ::close(Pair.iServer);
        }
      }
      Pairs = std::move(vKept);
      if (iListen >= 0 && vPolled[1].revents != 0) Accept();
    }
  }

  const int iServer_Port;
  int iPort = 0;  // set before the thread starts
  int iListen = -1;
  int iWake[2] = {-1, -1};
  std::vector<TPair> Pairs;
  std::thread Thread;
  std::mutex Mutex;
  std::condition_variable Done;
  bool bDone = false;
};

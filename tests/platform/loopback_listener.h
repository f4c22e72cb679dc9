// A TCP listener of the test's own on 127.0.0.1: it accepts every connection,
// keeps what each client sends until the client pauses, then hangs up. Tests
// use it to see what a library sends (or that it sends nothing).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TLoopback_Listener {
 public:
  TLoopback_Listener() {
    iSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iLength = sizeof Address;
    if (iSocket < 0 || bind(iSocket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(iSocket, 8) != 0 || getsockname(iSocket, reinterpret_cast<sockaddr*>(&Address), &iLength) != 0)
      return;
    iPort = ntohs(Address.sin_port);
    Thread = std::thread([this] { Serve(); });
  }
  ~TLoopback_Listener() {
    Stop();
    if (iSocket >= 0) close(iSocket);
  }
  TLoopback_Listener(const TLoopback_Listener&) = delete;
  TLoopback_Listener& operator=(const TLoopback_Listener&) = delete;

  // 0 when the listener could not be set up.
  int Port() const { return iPort; }

  // Stops listening; what each connection sent, in the order they came.
  std::vector<std::string> Stop() {
    bStop = true;
    if (Thread.joinable()) Thread.join();
    std::lock_guard<std::mutex> Lock(Mutex);
    return Received;
  }

 private:
  void Serve() {
    while (!bStop) {
      pollfd Listening{iSocket, POLLIN, 0};
      if (poll(&Listening, 1, 20) <= 0) continue;
      const int iClient = accept4(iSocket, nullptr, nullptr, SOCK_CLOEXEC);
      if (iClient < 0) continue;
      std::string sData;
      char Buffer[4096];
      pollfd Client{iClient, POLLIN, 0};
      // Until the client waits for an answer (no byte for 300 ms) or hangs up.
      while (sData.size() < 65536 && poll(&Client, 1, 300) > 0) {
        const ssize_t iRead = read(iClient, Buffer, sizeof Buffer);
        if (iRead <= 0) break;
        sData.append(Buffer, static_cast<size_t>(iRead));
      }
      close(iClient);
      std::lock_guard<std::mutex> Lock(Mutex);
      Received.push_back(std::move(sData));
    }
  }

  int iSocket = -1;
  int iPort = 0;
  std::atomic<bool> bStop{false};
  std::thread Thread;
  std::mutex Mutex;
  std::vector<std::string> Received;
};

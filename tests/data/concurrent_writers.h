// Several writers at once: forked children of the test program, each on its
// own connections to the test database, started together. Bounded in count
// and in time: a child still running after the bound is killed and counts as
// failed (a bound against a hang, never a measure).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "foundation/database/db_session.h"
#include "foundation/database/query_layer.h"
#include "foundation/database/temp_tables.h"
#include "support/test_database.h"

// Runs AWork(child number) in ACount children at once; the number of children
// whose work returned true without raising.
inline int Run_Concurrent_Writers(const TTest_Database& ADatabase, int ACount, const std::function<bool(int)>& AWork,
                                  std::chrono::seconds ABound = std::chrono::seconds(120)) {
  int Start[2];
  if (pipe(Start) != 0) return 0;
  std::vector<pid_t> Children;
  for (int iChild = 0; iChild < ACount && iChild < 8; ++iChild) {
    const pid_t iPid = fork();
    if (iPid < 0) break;
    if (iPid == 0) {
      close(Start[1]);
      // The parent's connections are the parent's: left unclosed, never used here.
      (void)DB_Session().Main_Connection.release();
      (void)DB_Session().Archived_Files_Connection.release();
      int iCode = 1;
      try {
        Set_Session_Connections(Open_ADO_Connection(ADatabase.Connection_String(), ADatabase.Kind()),
                                Open_ADO_Connection(ADatabase.Connection_String(), ADatabase.Kind()));
        Get_Main_Connection().Ensure_Connected();
        // A new session: the active user's tables are made again on its own connection.
        DB_Session().Temp_Tables.clear();
        if (!DB_Session().sTemp_Attribute_Table.empty()) Create_User_Temp_Tables();
        char c = 0;
        if (read(Start[0], &c, 1) == 1 && AWork(iChild)) iCode = 0;
      } catch (const std::exception& E) {
        std::fprintf(stderr, "writer %d: %s\n", iChild, E.what());
        iCode = 2;
      } catch (...) {
        iCode = 2;
      }
      _exit(iCode);
    }
    Children.push_back(iPid);
  }
  close(Start[0]);
  const std::vector<char> Go(Children.size(), 'g');
  if (!Go.empty() && write(Start[1], Go.data(), Go.size()) != static_cast<ssize_t>(Go.size()))
    for (pid_t iPid : Children) kill(iPid, SIGKILL);
  close(Start[1]);
  int iSucceeded = 0;
  const auto Deadline = std::chrono::steady_clock::now() + ABound;
  for (pid_t iPid : Children) {
    int iStatus = 0;
    while (waitpid(iPid, &iStatus, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > Deadline) {
        kill(iPid, SIGKILL);
        waitpid(iPid, &iStatus, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) ++iSucceeded;
  }
  return iSucceeded;
}

// The schema's tables that a run of the installer makes in the database of
// a data source, held for the run by a lock of the server: a data source's
// tables outlive a run that is killed, so the next run must tell whose they
// are.
#pragma once

#include <string>
#include <vector>

class TADOConnection;

// The schema's tables in the database of a data source that a run makes,
// while the run holds the server's lock named after that database (held by
// the connection: the server ends it with the run, however the run ends).
// Raises Exception, naming the data source, before anything is written:
// while another run holds the lock, for a data source that names no
// database, and when its database holds one of the tables already (those of
// another installation; those that a run which did not finish left, as a run
// makes them, given with the statement that drops them; any other, such as a
// host's own table of the same name, named apart and never given to drop).
class TData_Source_Tables {
 public:
  TData_Source_Tables(TADOConnection& AConnection, const std::string& ASchema_Folder, const std::string& ADSN);
  // Releases the lock.
  ~TData_Source_Tables();
  TData_Source_Tables(const TData_Source_Tables&) = delete;
  TData_Source_Tables& operator=(const TData_Source_Tables&) = delete;

  // Runs the schema's statements; EDatabaseError when one fails, the tables
  // made until then being this run's. Their revision reads 0 from the start
  // (the run's last step sets it).
  void Create();
  // Drops the tables this run made, and only those; "" when none is left,
  // else, for the message, what is left (a table whose drop failed and that
  // the server does not say is gone, over a lost connection every one) with
  // the statement that drops it.
  std::string Drop();

 private:
  TADOConnection& Connection;
  std::vector<std::string> vStatements;
  std::vector<std::string> vTables;
  std::vector<std::string> vMade;
  std::string sDSN;
  std::string sLock;  // the server's lock, "" until it is held
};

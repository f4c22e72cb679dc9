// The workflow server's three SOAP services under "axis/services/": their
// operations in slot order ("in0" is the session, except in open) and the
// factories that bind them to an address.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web/soap_client.h"
#include "workflow/bindings/ws_types.h"

// Common to the three: one SOAP client on the service's endpoint.
class TWS_Service {
 public:
  TWS_Service(const std::string& AAddress, const THTTP_Options& AOptions);
  virtual ~TWS_Service();
  const std::string& URL() const { return Client.URL(); }

 protected:
  TSoap_Value Invoke(const std::string& AOperation, std::vector<TSoap_Value> AParameters) const;

 private:
  TSoap_Client Client;
};

class ProcessWS : public TWS_Service {
 public:
  using TWS_Service::TWS_Service;
  // The new instance's identifier.
  virtual std::string start(const std::string& in0, const std::string& in1, const DataSet& in2);
  virtual void unload(const std::string& in0, const std::string& in1);
  virtual void activate(const std::string& in0, const std::string& in1);
  virtual std::vector<Process> selectProcesses(const std::string& in0, const Filter& in1);
  virtual Process getProcess(const std::string& in0, const std::string& in1);
  virtual void deactivate(const std::string& in0, const std::string& in1);
  virtual DataSet getInitialDataSet(const std::string& in0, const std::string& in1);
};

class TaskWS : public TWS_Service {
 public:
  using TWS_Service::TWS_Service;
  virtual void lock(const std::string& in0, const std::string& in1);
  virtual void save(const std::string& in0, const std::string& in1, const DataSet& in2);
  virtual void unlock(const std::string& in0, const std::string& in1);
  virtual Task getTask(const std::string& in0, const std::string& in1);
  virtual void setLabel(const std::string& in0, const std::string& in1, const std::string& in2);
  virtual std::vector<Task> selectTasks(const std::string& in0, const Filter& in1);
  virtual void submit(const std::string& in0, const std::string& in1, const DataSet& in2);
  virtual DataSet getDataSet(const std::string& in0, const std::string& in1);
  virtual void reassign(const std::string& in0, const std::string& in1, const std::string& in2,
                        const std::vector<std::string>& in3);
  virtual void addActor(const std::string& in0, const std::string& in1, const std::string& in2);
  virtual void setCustomAttributes(const std::string& in0, const std::string& in1,
                                   const std::vector<CustomAttribute>& in2);
};

class SessionWS : public TWS_Service {
 public:
  using TWS_Service::TWS_Service;
  virtual void close(const std::string& in0);
  // in0 the login, in1 the application credential; the session identifier.
  virtual std::string open(const std::string& in0, const std::string& in1);
  virtual User getUser(const std::string& in0);
};

// A new binding of the service at the address (its endpoint); an empty
// address is "No default service", which no request reaches. The library
// reads no WSDL: with AUse_WSDL the factories raise ESOAP_Error.
std::unique_ptr<ProcessWS> GetProcessWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions);
std::unique_ptr<TaskWS> GetTaskWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions);
std::unique_ptr<SessionWS> GetSessionWS(bool AUse_WSDL, const std::string& AAddress, const THTTP_Options& AOptions);

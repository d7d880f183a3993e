// What the server's sessions share. Members marked "I/O thread" are touched only there.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "accounts.h"
#include "documents_api.h"
#include "listen_hub.h"
#include "origin_policy.h"
#include "server.h"

namespace nusakerja::http {

/** A connection that the server closes when it stops. */
class Closable {
 public:
  virtual ~Closable() = default;
  virtual void close() = 0;
};

struct ServerContext {
  const ServerOptions& options;
  OriginPolicy origins;
  std::optional<std::filesystem::path> staticRoot;  // canonical
  Accounts& accounts;
  boost::asio::io_context& io;
  boost::asio::io_context& storeIo;  // owns the document database: api, hub
  boost::asio::thread_pool& accountsPool;
  documents::DocumentsApi& api;
  documents::ListenHub& hub;

  std::uint64_t nextConnectionId = 1;                               // I/O thread
  std::unordered_map<std::uint64_t, std::weak_ptr<Closable>> open;  // I/O thread
  bool stopping = false;                                            // I/O thread
};

}  // namespace nusakerja::http

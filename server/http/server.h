// The community server's network side: one HTTP + WebSocket port on Boost.Beast. Network I/O runs
// on one thread, every document call and live target on a second thread that owns the document
// database, and accounts calls (slow password hashing) on a small pool.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts.h"
#include "document_store.h"

namespace nusakerja::http {

struct ServerOptions {
  std::string host = "127.0.0.1";
  unsigned short port = 8790;  // 0: any free port
  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> staticDir;  // browser mode
  std::vector<std::string> allowOrigins;           // beyond the desktop origin (and own origin)
  std::string projectId = "nusakerja-local";
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
  std::size_t maxWebSocketMessageBytes = 64 * 1024;
  std::size_t maxQueuedMessages = 256;  // per WebSocket client, before it is dropped
  std::size_t maxQueuedBytes = 32 * 1024 * 1024;
  std::chrono::milliseconds changePollInterval{100};
  std::size_t accountsThreads = 2;
};

class Server {
 public:
  /** Opens DIR/nusakerja.sqlite. The accounts service must outlive the server. */
  Server(ServerOptions options, Accounts& accounts);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  /** Binds the port and starts the threads; returns the bound port. Throws on failure. */
  unsigned short start();
  /** Stops accepting, closes every connection and joins the threads. Idempotent. */
  void stop();
  /** Blocks until SIGINT or SIGTERM, then stops. */
  void runUntilSignal();

  const std::vector<std::string>& allowedOrigins() const;

  /** Commits on the store thread with no access rules, as the admin side writes, and sends the
   *  new snapshots at once (writes of other processes wait for the change-log poll). Blocks until
   *  done; throws what the commit throws. For in-process admin tools and benchmarks. */
  documents::CommitResult commitAsAdmin(const std::vector<documents::Write>& writes);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/** Reads "HOST:PORT" ("127.0.0.1:8790", "[::1]:8790", "localhost:0"); throws std::invalid_argument.
 */
std::pair<std::string, unsigned short> parseListenAddress(std::string_view text);

}  // namespace nusakerja::http

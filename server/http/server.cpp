/*
 * Assembles the server from ServerOptions: Impl owns the I/O io_context, a second io_context whose
 * one thread runs the document store, API and listen hub, and a thread pool for accounts calls.
 * start() binds the listening port, builds the ServerContext that every HttpSession shares
 * (including the allowed origins, which depend on the bound port), queues the accept loop and the
 * change-log poll, and only then starts the two threads. stop() closes the acceptor and every open
 * session on the I/O thread, waits up to a second for the open map to empty, and then stops the
 * store thread, the accounts pool and finally the I/O thread. commitAsAdmin posts a commit to the
 * store thread and blocks on its result, and parseListenAddress checks a HOST:PORT string.
 */
#include "server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <future>
#include <random>
#include <stdexcept>
#include <thread>

#include "document_store.h"
#include "http_session.h"
#include "server_context.h"

namespace nusakerja::http {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Each random_device draw is printed as eight hex digits, so the id reads "server-" followed by 16
// hex digits; each Impl draws a fresh one for its DocumentStore.
std::string randomWriterId() {
  std::random_device random;
  char text[32];
  std::snprintf(text, sizeof text, "server-%08x%08x", random(), random());
  return text;
}

// Whole seconds since the Unix epoch; schedulePoll compares successive values so that expired
// tokens are swept at most once per second.
std::int64_t unixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// kStopGrace bounds how long stop() waits for open connections to go away; kAcceptRetry spaces out
// attempts after a failed accept.
constexpr auto kStopGrace = std::chrono::milliseconds(1000);
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

}  // namespace

struct Server::Impl {
  // Members are built in declaration order, so options is already set when accountsPool and store
  // read it. The hub's lambda reads accounts at each call, which is why the accounts service must
  // outlive the server.
  Impl(ServerOptions serverOptions, Accounts& serverAccounts)
      : options(std::move(serverOptions)),
        accounts(serverAccounts),
        accountsPool(options.accountsThreads),
        store(options.dataDir / "nusakerja.sqlite", randomWriterId()),
        api(store, options.projectId),
        hub(store, api, [this](std::string_view token) { return accounts.verify(token); }) {}

  void accept();
  void schedulePoll();
  void runOnIo(const std::function<void()>& work);

  ServerOptions options;
  Accounts& accounts;
  // Declared first, destroyed last: every socket and timer below belongs to it.
  asio::io_context io{1};
  asio::thread_pool accountsPool;
  // Built with a concurrency hint of 1; storeThread is the one thread that runs it.
  asio::io_context storeIo{1};
  // The work guards keep run() from returning while a queue is empty; stop() resets them before
  // stopping the contexts.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> storeWork;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> ioWork;
  documents::DocumentStore store;
  documents::DocumentsApi api;
  documents::ListenHub hub;
  // Stays empty until start(), because the own origins in its OriginPolicy need the port that was
  // actually bound.
  std::optional<ServerContext> context;
  tcp::acceptor acceptor{io};
  // On io, so a retried accept runs on the I/O thread like every other accept handler.
  asio::steady_timer acceptRetry{io};
  // On storeIo, so pollChanges and expireTokens run on the thread that owns the document database.
  asio::steady_timer pollTimer{storeIo};
  // Starting at 0 makes the first poll sweep expired tokens right away.
  std::int64_t lastExpirySweep = 0;
  std::thread ioThread;
  std::thread storeThread;
  // started makes start() single-use, and stopped makes a second stop(), including the one from
  // ~Server, return at once.
  bool started = false;
  bool stopped = false;
};

// Each completion hands over one connection and re-arms the accept. An aborted operation or a
// closed acceptor means stop() has run, so nothing is re-armed and the loop ends.
void Server::Impl::accept() {
  acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
    if (error) {
      // Out of file descriptors and the like: try again shortly instead of spinning.
      std::fprintf(stderr, "nusakerja-server: accept failed: %s\n", error.message().c_str());
      acceptRetry.expires_after(kAcceptRetry);
      acceptRetry.async_wait([this](boost::system::error_code waitError) {
        if (!waitError) accept();
      });
      return;
    }
    // Snapshots are written as they come; Nagle's algorithm would hold their last segment back.
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // This handler runs on the I/O thread, the only thread that touches nextConnectionId and open;
    // ids start at 1 and increase by one per connection.
    const std::uint64_t id = context->nextConnectionId++;
    auto session = std::make_shared<HttpSession>(std::move(socket), *context, id);
    // The map holds a weak_ptr, so it does not keep a finished session alive; it is registered
    // before run() so that stop() can find and close it.
    context->open[id] = session;
    session->run();
    accept();
  });
}

// The timer re-arms itself after every run, including one whose change-log read threw, so a single
// failure does not end polling; only a cancelled wait ends the chain.
void Server::Impl::schedulePoll() {
  pollTimer.expires_after(options.changePollInterval);
  pollTimer.async_wait([this](boost::system::error_code error) {
    if (error) return;
    try {
      hub.pollChanges();
      // When several polls see the same second, say 1000, only the first one sweeps; the next
      // sweep happens once the clock reads 1001.
      if (const auto now = unixSeconds(); now != lastExpirySweep) {
        lastExpirySweep = now;
        hub.expireTokens(now);
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nusakerja-server: reading the change log failed: %s\n", e.what());
    }
    schedulePoll();
  });
}

// Blocks the caller until work has run on the I/O thread. Since io has one thread, calling this
// from that thread would wait forever. The lambda captures done and work by reference, which stays
// valid because of the wait.
void Server::Impl::runOnIo(const std::function<void()>& work) {
  std::promise<void> done;
  asio::post(io, [&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

Server::Server(ServerOptions options, Accounts& accounts)
    : impl_(std::make_unique<Impl>(std::move(options), accounts)) {}

// stop() joins both threads before the members are destroyed; a std::thread that is still joinable
// would terminate the process in its destructor.
Server::~Server() { stop(); }

unsigned short Server::start() {
  Impl& s = *impl_;
  if (s.started) throw std::logic_error("the server is already started");
  const std::string host = s.options.host == "localhost" ? "127.0.0.1" : s.options.host;
  const tcp::endpoint endpoint{asio::ip::make_address(host), s.options.port};
  s.acceptor.open(endpoint.protocol());
  // Lets a restarted server bind its port again while old connections on it linger in TIME_WAIT.
  s.acceptor.set_option(asio::socket_base::reuse_address(true));
  s.acceptor.bind(endpoint);
  s.acceptor.listen(asio::socket_base::max_listen_connections);
  // With port 0 the OS picks a free port. local_endpoint reports which one, and that number feeds
  // the own origins and is also returned.
  const unsigned short port = s.acceptor.local_endpoint().port();

  // The origin list is the desktop origin, then allowOrigins, then, only when static files are
  // served, the server's own http origins.
  std::vector<std::string> origins{std::string(kDesktopOrigin)};
  origins.insert(origins.end(), s.options.allowOrigins.begin(), s.options.allowOrigins.end());
  std::optional<std::filesystem::path> staticRoot;
  if (s.options.staticDir) {
    // canonical throws when the directory does not exist, so start() fails before any thread is
    // started.
    staticRoot = std::filesystem::canonical(*s.options.staticDir);
    const auto own = ownOrigins(s.options.host, port);
    origins.insert(origins.end(), own.begin(), own.end());
  }
  // The fields follow ServerContext's order: 1 is the first connection id, {} the empty open map,
  // and false the stopping flag.
  s.context.emplace(ServerContext{s.options,
                                  OriginPolicy(std::move(origins)),
                                  std::move(staticRoot),
                                  s.accounts,
                                  s.io,
                                  s.storeIo,
                                  s.accountsPool,
                                  s.api,
                                  s.hub,
                                  1,
                                  {},
                                  false});

  s.storeWork.emplace(s.storeIo.get_executor());
  s.ioWork.emplace(s.io.get_executor());  // keeps the I/O thread up while stop() closes things
  // The poll and the first accept are queued before the threads start; their handlers run once
  // each thread calls run().
  s.schedulePoll();
  s.accept();
  // The lambdas capture Impl by reference, which holds because stop() joins both threads before
  // Impl goes away.
  s.storeThread = std::thread([&s] { s.storeIo.run(); });
  s.ioThread = std::thread([&s] { s.io.run(); });
  s.started = true;
  return port;
}

void Server::stop() {
  Impl& s = *impl_;
  if (!s.started || s.stopped) return;
  s.stopped = true;
  // Runs on the I/O thread, which owns the acceptor, the context's maps and every socket.
  // Iterating over a copy keeps the loop valid even if a session's close() edits open.
  s.runOnIo([&s] {
    s.context->stopping = true;
    boost::system::error_code ignored;
    s.acceptor.close(ignored);
    s.acceptRetry.cancel();
    const auto open = s.context->open;
    for (const auto& [id, connection] : open) {
      if (auto live = connection.lock()) live->close();
    }
  });
  // Let WebSocket clients receive their close frame.
  const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  bool idle = false;
  // Checks on the I/O thread every 20 ms until open is empty or the second of grace has passed,
  // which is roughly 50 checks at most.
  while (!idle && std::chrono::steady_clock::now() < deadline) {
    s.runOnIo([&] { idle = s.context->open.empty(); });
    if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The poll timer is cancelled on its own thread. Then the store thread is stopped and joined,
  // then the accounts pool, and the I/O thread last.
  asio::post(s.storeIo, [&s] { s.pollTimer.cancel(); });
  s.storeWork.reset();
  s.storeIo.stop();
  s.storeThread.join();
  s.accountsPool.stop();
  s.accountsPool.join();
  s.ioWork.reset();
  s.io.stop();
  s.ioThread.join();
}

void Server::runUntilSignal() {
  {
    // A private io_context holding one pending signal wait, so run() returns after the first
    // SIGINT or SIGTERM.
    asio::io_context signalsIo;
    asio::signal_set signals(signalsIo, SIGINT, SIGTERM);
    signals.async_wait([](boost::system::error_code, int) {});
    signalsIo.run();
    stop();  // the signal set still catches a second signal (a supervisor's SIGTERM after Ctrl+C)
  }
  // Its destruction restored the default actions: nothing may cut the process's exit short now.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);
}

// The task captures writes and s by reference, which stays valid because the caller blocks in
// future.get(). An exception thrown by commit is stored in the future and rethrown to the caller.
// Calling this on the store thread itself would block forever.
documents::CommitResult Server::commitAsAdmin(const std::vector<documents::Write>& writes) {
  Impl& s = *impl_;
  std::packaged_task<documents::CommitResult()> task([&] {
    auto result = s.store.commit(writes);
    // Tells the hub at once, so listeners get the new snapshots without waiting for the change-log
    // poll.
    s.hub.documentsChanged(result.changed);
    return result;
  });
  auto future = task.get_future();
  asio::post(s.storeIo, [&task] { task(); });
  return future.get();
}

const std::vector<std::string>& Server::allowedOrigins() const {
  return impl_->context->origins.origins();
}

// An IPv6 host needs brackets because it contains colons; otherwise the last colon splits host
// from port. For example, "[::1]:8790" gives host ::1 and port 8790, and "localhost:0" gives
// localhost and 0.
std::pair<std::string, unsigned short> parseListenAddress(std::string_view text) {
  std::string_view host;
  std::string_view port;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    // Rejects "[::1]", which has nothing after the bracket, and "[::1]x80", where no colon follows
    // the bracket.
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
      throw std::invalid_argument("expected [IPv6]:PORT");
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("expected HOST:PORT");
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  unsigned value = 0;
  // Rejects a port whose digits end early, such as "80x", an empty or signed port, and values that
  // overflow; the check after it rejects 70000 because it is above 65535.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (host.empty() || port.empty() || error != std::errc() || end != port.data() + port.size() ||
      value > 65535) {
    throw std::invalid_argument("expected HOST:PORT with a port from 0 to 65535");
  }
  // localhost is the only name accepted; any other host must parse as an IPv4 or IPv6 address.
  if (host != "localhost") {
    boost::system::error_code invalid;
    asio::ip::make_address(std::string(host), invalid);
    if (invalid) throw std::invalid_argument("the host must be an IP address or localhost");
  }
  return {std::string(host), static_cast<unsigned short>(value)};
}

}  // namespace nusakerja::http

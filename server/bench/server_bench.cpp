// Benchmark of the community server over loopback. Prints:
//  - the time from an admin-side commit to `lowongan` until every one of N live listeners of the
//    published vacancies has the new result (median and 99th percentile over the rounds);
//  - the same through the admin command line's path (another process; change-log poll);
//  - commits per second of small member documents over HTTP;
//  - sign-in latency through the accounts service.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "accounts.h"
#include "server.h"
#include "test_client.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using namespace nusakerja;

// Document-root prefix. It is the parent of the listen query, the base of the commit URL and the
// prefix of the member document's name.
const std::string kRoot = "projects/nusakerja-local/databases/(default)/documents";
// Accepted by BenchAccounts::verify only after fallback is set, which main does when sign-up does
// not answer 200.
constexpr std::string_view kFallbackToken = "bench-member-token";

// The real accounts service; when it cannot sign anybody up, listeners use a stand-in token.
class BenchAccounts : public http::Accounts {
 public:
  // handles and handle go straight to the wrapped service. Only verify adds behaviour.
  explicit BenchAccounts(auth::AuthService& service) : real_(service) {}
  bool handles(std::string_view path) const override { return real_.handles(path); }
  auth::Response handle(const auth::Request& request) override { return real_.handle(request); }
  // With fallback on, the fixed token maps to the "bench" identity. Every other token, and every
  // token while fallback is off, is checked by the real service.
  std::optional<documents::Identity> verify(std::string_view token) const override {
    if (fallback && token == kFallbackToken)
      return documents::Identity{"bench", "bench@contoh.id", 0};
    return real_.verify(token);
  }
  // main sets this after the server has started, so it is atomic.
  std::atomic<bool> fallback{false};

 private:
  http::AuthServiceAccounts real_;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

double msSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Listeners of the published vacancies, all on one client thread.
class ListenerFleet {
 public:
  // An arrival equal to the default time point means not yet arrived. Listeners are created here
  // but only start in connect().
  ListenerFleet(unsigned short port, std::string token, std::size_t count)
      : port_(port), token_(std::move(token)), arrivals_(count) {
    for (std::size_t i = 0; i < count; ++i)
      listeners_.push_back(std::make_shared<Listener>(*this, i));
  }
  // Stopping io_ makes run() return on the client thread, which is joined before any member the
  // handlers use is destroyed.
  ~ListenerFleet() {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  /** Connects everyone; true when every listener has its first snapshot. */
  bool connect() {
    // All connects are queued before run() starts. With one thread, no two handlers of any
    // listener ever run at once.
    for (auto& listener : listeners_) listener->start();
    thread_ = std::thread([this] { io_.run(); });
    // No round is armed yet, so marker_ is null and each listener's first snapshot counts as its
    // arrival.
    return waitAll(std::chrono::seconds(120));
  }
  /** Arms a round: the next snapshot that holds `marker` counts as its arrival. */
  void arm(const std::string& marker) {
    std::lock_guard lock(mutex_);
    marker_ = std::make_shared<const std::string>(marker);
    arrived_ = 0;
    std::fill(arrivals_.begin(), arrivals_.end(), Clock::time_point{});
  }
  bool waitAll(std::chrono::seconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and the case where everyone arrived before the wait
    // began. The result is false on time-out.
    return done_.wait_for(lock, timeout, [this] { return arrived_ == listeners_.size(); });
  }
  // Meaningful only after waitAll returned true. After that, no entry changes until the next arm.
  const std::vector<Clock::time_point>& arrivals() const { return arrivals_; }
  // Counts failures at any step of any listener. A failed listener is not retried, so it never
  // arrives and waitAll times out.
  std::size_t failed() const { return failed_; }

 private:
  // Each handler captures a shared_ptr from shared_from_this, which keeps the listener alive while
  // its operations are pending.
  struct Listener : std::enable_shared_from_this<Listener> {
    Listener(ListenerFleet& fleet, std::size_t index) : fleet(fleet), index(index), ws(fleet.io_) {}
    // Runs connect, no-delay, handshake, auth message, listen message, then the endless read loop.
    // Each step starts from the previous step's completion handler.
    void start() {
      auto self = shared_from_this();
      beast::get_lowest_layer(ws).async_connect(
          asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), fleet.port_),
          [self](beast::error_code error) {
            if (error) return self->fail();
            beast::get_lowest_layer(self->ws).socket().set_option(asio::ip::tcp::no_delay(true));
            // Raises the incoming message limit to 64 MiB so that large snapshots are not
            // rejected.
            self->ws.read_message_max(64 * 1024 * 1024);
            self->ws.async_handshake("127.0.0.1", "/v1/listen", [self](beast::error_code error) {
              if (error) return self->fail();
              // Writing listen only in auth's completion keeps a single write outstanding and
              // guarantees the server sees auth first.
              self->send(json{{"type", "auth"}, {"idToken", self->fleet.token_}}.dump(), [self] {
                // Asks for every lowongan document with aktif true. vacancy() always sets aktif
                // true, so the seeds and the round document all match.
                self->send(json{{"type", "listen"},
                                {"targetId", 1},
                                {"query",
                                 {{"parent", kRoot},
                                  {"structuredQuery",
                                   {{"from", {{{"collectionId", "lowongan"}}}},
                                    {"where",
                                     {{"fieldFilter",
                                       {{"field", {{"fieldPath", "aktif"}}},
                                        {"op", "EQUAL"},
                                        {"value", {{"booleanValue", true}}}}}}}}}}}}
                               .dump(),
                           [self] { self->read(); });
              });
            });
          });
    }
    template <typename Next>
    void send(std::string text, Next next) {
      // The string lives in a shared_ptr captured by the handler, so the buffer outlives the
      // asynchronous write.
      auto message = std::make_shared<std::string>(std::move(text));
      ws.async_write(asio::buffer(*message), [self = shared_from_this(), message, next](
                                                 beast::error_code error, std::size_t) {
        if (error) return self->fail();
        next();
      });
    }
    void read() {
      ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->fail();
        const auto data = self->buffer.cdata();
        // The view points into buffer, so it is consumed only after received has finished with it.
        const std::string_view text(static_cast<const char*>(data.data()), data.size());
        self->fleet.received(self->index, text);
        self->buffer.consume(self->buffer.size());
        // Re-arms at once. Every message, not just snapshots, goes through received.
        self->read();
      });
    }
    void fail() { ++fleet.failed_; }

    ListenerFleet& fleet;
    std::size_t index;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
  };

  void received(std::size_t index, std::string_view text) {
    // The time is taken before any locking, so waiting on the mutex does not inflate the measured
    // arrival.
    const auto now = Clock::now();
    std::shared_ptr<const std::string> marker;
    {
      std::lock_guard lock(mutex_);
      marker = marker_;
    }
    // Relies on the compact JSON spelling with no spaces. Any other message type is ignored.
    if (text.find("\"type\":\"snapshot\"") == std::string_view::npos) return;
    // The marker's trailing quote and brace keep round 1 from matching rounds 10 or 11.
    if (marker && text.find(*marker) == std::string_view::npos) return;
    std::lock_guard lock(mutex_);
    // Only a listener's first matching snapshot after arm counts. Later ones are ignored.
    if (arrivals_[index] != Clock::time_point{}) return;
    arrivals_[index] = now;
    // Wakes the waiter only when the last listener arrives.
    if (++arrived_ == listeners_.size()) done_.notify_all();
  }

  unsigned short port_;
  std::string token_;
  // The concurrency hint of 1 matches the single thread that runs io_.
  asio::io_context io_{1};
  std::vector<std::shared_ptr<Listener>> listeners_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::shared_ptr<const std::string> marker_;
  std::size_t arrived_ = 0;
  std::vector<Clock::time_point> arrivals_;
  // Incremented on the client thread and read by main, hence atomic.
  std::atomic<std::size_t> failed_{0};
};

// Every vacancy is aktif, so it matches the listeners' filter. The 800-byte description gives each
// document some size. benchRound carries the round number that the listeners look for.
documents::Write vacancy(const std::string& id, int round) {
  documents::Write write;
  write.path = documents::ResourcePath::parse("lowongan/" + id);
  write.fields = {
      {"aktif", documents::Value(true)},
      {"judul", documents::Value("Lowongan uji " + id)},
      {"perusahaan", documents::Value("PT Contoh Nusantara")},
      {"modeKerja", documents::Value("WFH")},
      {"deskripsi", documents::Value(std::string(800, 'd'))},
      {"benchRound", documents::Value(std::int64_t{round})},
  };
  return write;
}

std::string markerOf(int round) {
  // Must match byte for byte how a snapshot spells the field. Round 7 gives
  // "benchRound":{"integerValue":"7"}.
  return "\"benchRound\":{\"integerValue\":\"" + std::to_string(round) + "\"}";
}

// Both ends of every listener socket live in this process, so 1000 listeners need roughly 2000
// descriptors. The soft limit is raised to the hard one, and failures are ignored.
void raiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

void printLatency(const char* what, const std::vector<double>& values) {
  std::printf("%-62s median %8.2f ms   p99 %8.2f ms   (n=%zu)\n", what, percentile(values, 0.5),
              percentile(values, 0.99), values.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t listeners = 1000;
  int rounds = 50;
  int commits = 2000;
  // Flags are read in pairs, and unknown flags are skipped. A lone trailing flag is ignored. A
  // non-numeric value makes stoul or stoi throw.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--listeners") == 0) listeners = std::stoul(argv[i + 1]);
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::stoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--commits") == 0) commits = std::stoi(argv[i + 1]);
  }
  raiseFileLimit();
  // The process id keeps concurrent runs from sharing a database directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("nusakerja-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  int status = 0;
  {
    auth::AuthService service(dir, auth::Options{});
    BenchAccounts accounts(service);
    http::ServerOptions options;
    // Port 0 lets the system choose. start() returns the port actually bound.
    options.port = 0;
    options.dataDir = dir;
    http::Server server(options, accounts);
    const unsigned short port = server.start();
    std::printf("community server benchmark: %zu listeners, %d rounds, loopback port %u\n",
                listeners, rounds, port);

    // Accounts: sign up one member; its token serves every listener and the commits.
    testing::HttpClient client(port);
    std::string token;
    std::string uid = "bench";
    const auto signUp = client.request(
        "POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench",
        R"({"email":"bench@contoh.id","password":"rahasia-bench","returnSecureToken":true})");
    if (signUp.status == 200) {
      token = signUp.json()["idToken"];
      // uid names the member document that the commit benchmark writes.
      uid = signUp.json()["localId"];
    } else {
      accounts.fallback = true;
      token = std::string(kFallbackToken);
    }

    // Published vacancies to listen to.
    std::vector<documents::Write> seed;
    // Fifteen vacancies of round 0 give each listener's first snapshot some content before the
    // fleet connects.
    for (int i = 0; i < 15; ++i) seed.push_back(vacancy("seed-" + std::to_string(i), 0));
    server.commitAsAdmin(seed);

    ListenerFleet fleet(port, token, listeners);
    const auto connectStart = Clock::now();
    if (!fleet.connect()) {
      std::printf("only some listeners got their first result (%zu failed)\n", fleet.failed());
      status = 1;
    } else {
      std::printf("%zu listeners connected and got their first result in %.0f ms\n", listeners,
                  msSince(connectStart, Clock::now()));
      std::vector<double> allArrived;
      std::vector<double> each;
      std::vector<double> firstArrived;
      std::vector<double> committed;
      // committed times only the commitAsAdmin call. The other series time arrivals measured from
      // the same start.
      for (int round = 1; round <= rounds; ++round) {
        fleet.arm(markerOf(round));
        const auto start = Clock::now();
        server.commitAsAdmin({vacancy("bench", round)});
        committed.push_back(msSince(start, Clock::now()));
        // On a time-out, the series keep only the completed rounds and the later phases still run.
        if (!fleet.waitAll(std::chrono::seconds(30))) {
          std::printf("round %d: not every listener got the result\n", round);
          status = 1;
          break;
        }
        Clock::time_point last{};
        Clock::time_point first = Clock::time_point::max();
        // each holds one value per listener per round, so with the defaults n = 50 × 1000.
        for (const auto& arrival : fleet.arrivals()) {
          each.push_back(msSince(start, arrival));
          last = std::max(last, arrival);
          first = std::min(first, arrival);
        }
        allArrived.push_back(msSince(start, last));
        firstArrived.push_back(msSince(start, first));
      }
      printLatency("commit stored and snapshots queued (store thread)", committed);
      printLatency("commit -> the first listener has the new result", firstArrived);
      printLatency("commit -> every listener has the new result", allArrived);
      printLatency("commit -> one listener has it (all deliveries)", each);

      // The admin command line writes from another process: the server notices through the
      // change log, which it polls every 100 ms.
      std::vector<double> viaLog;
      // A second store on the same file with its own writer id. The server learns of these commits
      // only through the change log.
      documents::DocumentStore outside(dir / "nusakerja.sqlite", "bench-admin");
      // Numbering continues after the first series so that no marker repeats. The phase is skipped
      // if a round already failed.
      for (int round = rounds + 1; round <= rounds + 10 && status == 0; ++round) {
        fleet.arm(markerOf(round));
        const auto start = Clock::now();
        outside.commit({vacancy("bench", round)});
        if (!fleet.waitAll(std::chrono::seconds(30))) {
          status = 1;
          break;
        }
        Clock::time_point last{};
        for (const auto& arrival : fleet.arrivals()) last = std::max(last, arrival);
        viaLog.push_back(msSince(start, last));
      }
      printLatency("other-process commit -> every listener (100 ms poll)", viaLog);
    }

    // Small member documents, one commit per request.
    const std::string auth = "Bearer " + token;
    // Every commit overwrites the same member document with field n, and asks for updatedAt to be
    // set to the request time.
    auto commitBody = [&](int i) {
      return json{{"writes",
                   {{{"update",
                      {{"name", kRoot + "/notificationReads/" + uid},
                       {"fields", {{"n", {{"integerValue", std::to_string(i)}}}}}}},
                     {"updateTransforms",
                      {{{"fieldPath", "updatedAt"}, {"setToServerValue", "REQUEST_TIME"}}}}}}}}
          .dump();
    };
    const auto commitStart = Clock::now();
    int failedCommits = 0;
    for (int i = 0; i < commits; ++i) {
      if (client
              .request("POST", "/v1/" + kRoot + ":commit", commitBody(i), {{"Authorization", auth}})
              .status != 200)
        ++failedCommits;
    }
    // Covers all sequential commits, failed ones included.
    const double seconds = msSince(commitStart, Clock::now()) / 1000;
    std::printf("%-62s %8.0f /s     (%d commits, %d failed, %zu listeners attached)\n",
                "small-document commits over HTTP, one connection", commits / seconds, commits,
                failedCommits, listeners);
    // Four threads, each with its own client, take interleaved indices w, w+4, … For 2000 commits,
    // each thread sends 500, all to the same document.
    const int parallel = 4;
    std::atomic<int> parallelFailed{0};
    const auto parallelStart = Clock::now();
    std::vector<std::thread> workers;
    for (int w = 0; w < parallel; ++w) {
      workers.emplace_back([&, w] {
        testing::HttpClient own(port);
        for (int i = w; i < commits; i += parallel) {
          if (own.request("POST", "/v1/" + kRoot + ":commit", commitBody(i),
                          {{"Authorization", auth}})
                  .status != 200)
            ++parallelFailed;
        }
      });
    }
    for (auto& worker : workers) worker.join();
    // Rate over wall-clock time for all four threads together.
    std::printf("%-62s %8.0f /s     (%d commits, %d failed)\n",
                "small-document commits over HTTP, 4 connections",
                commits / (msSince(parallelStart, Clock::now()) / 1000), commits,
                parallelFailed.load());

    // With the fallback token, no account exists to sign in with, so this phase is skipped.
    if (accounts.fallback) {
      std::printf("sign-in latency: unavailable (the accounts service answered %u to sign-up)\n",
                  signUp.status);
    } else {
      std::vector<double> signIns;
      // Twenty sequential sign-ins on the same client. The first failure stops the series.
      for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        const auto answer = client.request(
            "POST", "/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=bench",
            R"({"email":"bench@contoh.id","password":"rahasia-bench","returnSecureToken":true})");
        if (answer.status != 200) {
          std::printf("sign-in failed: %u %s\n", answer.status, answer.body.c_str());
          status = 1;
          break;
        }
        signIns.push_back(msSince(start, Clock::now()));
      }
      printLatency("sign-in (accounts:signInWithPassword)", signIns);
    }
    // The server is stopped explicitly before its owners go out of scope.
    server.stop();
  }
  std::filesystem::remove_all(dir);
  return status;
}

// nusakerja-server: the community server (serve), its content loader (import) and the admin
// command line (admin chats | reply UID TEXT | outbox).
#include <sys/resource.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <boost/system/system_error.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "accounts.h"
#include "admin_commands.h"
#include "api_error.h"
#include "auth_service.h"
#include "content_import.h"
#include "document_store.h"
#include "server.h"

namespace {

using namespace nusakerja;

// Files the server creates (database, keys) are readable by their owner only.
void prepareDataDir(const std::filesystem::path& dir) {
  ::umask(077);
  // An existing folder keeps its permissions; only a folder created here is set to owner-only
  // access. The umask above still applies to every file created later in the process.
  if (!std::filesystem::exists(dir)) {
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }
  // A path that exists but is a plain file passes the check above untouched and is rejected here.
  if (!std::filesystem::is_directory(dir))
    throw std::runtime_error(dir.string() + " is not a folder");
}

// Many live clients need many sockets: raise the soft limit to the hard one.
void raiseFileLimit() {
  // The limit is raised only when it can be read and the soft limit is below the hard one. A
  // failed setrlimit is ignored, so the server runs on with the old limit.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

// Steps run in order: check the arguments and the static folder, prepare the data folder and file
// limit, build the auth service and the server on top of it, bind, announce, then block. Any
// failure throws to main, which prints it and returns 1.
int serve(const std::string& listen, const std::filesystem::path& dataDir,
          const std::optional<std::filesystem::path>& staticDir,
          const std::vector<std::string>& allowOrigins, bool emulatorEndpoints) {
  const auto [host, port] = http::parseListenAddress(listen);
  if (staticDir && !std::filesystem::is_regular_file(*staticDir / "index.html"))
    throw std::runtime_error("--static " + staticDir->string() + " holds no index.html");
  prepareDataDir(dataDir);
  raiseFileLimit();
  auth::Options authOptions;
  authOptions.publicBaseUrl = "http://" +
                              (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                              ":" + std::to_string(port);
  authOptions.emulatorEndpoints = emulatorEndpoints;
  auth::AuthService authService(dataDir, authOptions);
  http::AuthServiceAccounts accounts(authService);
  http::ServerOptions options;
  options.host = host;
  options.port = port;
  options.dataDir = dataDir;
  options.staticDir = staticDir;
  options.allowOrigins = allowOrigins;
  http::Server server(options, accounts);
  unsigned short bound = 0;
  try {
    // start() returns the port actually bound, which the printed address uses instead of the
    // requested one.
    bound = server.start();
  } catch (const boost::system::system_error& error) {
    // The socket error is rethrown with the listen text so main's generic handler can report it.
    throw std::runtime_error("cannot listen on " + listen + ": " + error.code().message());
  }
  const std::string address = "http://" +
                              (host.find(':') != std::string::npos ? "[" + host + "]" : host) +
                              ":" + std::to_string(bound);
  std::printf("nusakerja-server: listening on %s (data in %s)\n", address.c_str(), dataDir.c_str());
  if (staticDir) std::printf("nusakerja-server: open %s/ in a browser\n", address.c_str());
  // Flushed so the listen line is out before runUntilSignal blocks.
  std::fflush(stdout);
  server.runUntilSignal();
  std::printf("nusakerja-server: stopped\n");
  return 0;
}

// Unlike the admin commands, import creates the data folder if it is missing, so it can start a
// fresh database.
int import(const std::filesystem::path& dataDir, const std::filesystem::path& file) {
  prepareDataDir(dataDir);
  documents::DocumentStore store(dataDir / "nusakerja.sqlite", "import");
  const auto summary = admin::importContentFile(store, file);
  std::printf("Imported %zu documents and %zu question banks (%zu questions) from %s\n",
              summary.documents, summary.questionBanks, summary.questions, file.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // log lines reach files and pipes as they are written
  CLI::App app{"Nusakerja community server"};
  // Exactly one of serve, import or admin must be given, so main's dispatch below handles one
  // command per run.
  app.require_subcommand(1);

  std::string listen = "127.0.0.1:8790";
  // Shared by all three subcommands; each declares its own required --data bound to this one
  // variable.
  std::filesystem::path dataDir;
  std::optional<std::filesystem::path> staticDir;
  std::vector<std::string> allowOrigins;
  auto* serveCommand = app.add_subcommand("serve", "Run the server");
  serveCommand->add_option("--listen", listen, "HOST:PORT to listen on (loopback by default)")
      ->capture_default_str();
  serveCommand->add_option("--data", dataDir, "Data folder (database, keys)")->required();
  serveCommand->add_option("--static", staticDir,
                           "Also serve the built front end from this folder (browser mode)");
  serveCommand->add_option("--allow-origin", allowOrigins,
                           "A further page origin allowed to call the server, e.g. "
                           "http://127.0.0.1:5173 (repeatable)");
  bool emulatorEndpoints = false;
  serveCommand->add_flag("--emulator-endpoints", emulatorEndpoints,
                         "Answer the auth emulator's test endpoints (mail codes, delete all "
                         "accounts); for tests only, never on a shared server");

  std::filesystem::path contentFile;
  auto* importCommand = app.add_subcommand("import", "Load a content file into the database");
  importCommand->add_option("--data", dataDir, "Data folder")->required();
  importCommand->add_option("FILE", contentFile, "Content file (JSON)")->required();

  auto* adminCommand = app.add_subcommand("admin", "Admin tasks");
  adminCommand->add_option("--data", dataDir, "Data folder")->required();
  // One of chats, reply or outbox is required, so the else-if chain below always has one branch to
  // take.
  adminCommand->require_subcommand(1);
  auto* chatsCommand = adminCommand->add_subcommand("chats", "List the members' conversations");
  std::string replyUid;
  std::string replyText;
  auto* replyCommand = adminCommand->add_subcommand("reply", "Reply to a member as admin");
  replyCommand->add_option("UID", replyUid, "The member's uid")->required();
  replyCommand->add_option("TEXT", replyText, "The reply")->required();
  auto* outboxCommand = adminCommand->add_subcommand("outbox", "Print the mail outbox");

  // On a parse error or --help this returns from main with CLI11's exit code, before any folder or
  // database is touched.
  CLI11_PARSE(app, argc, argv);

  try {
    if (serveCommand->parsed())
      return serve(listen, dataDir, staticDir, allowOrigins, emulatorEndpoints);
    if (importCommand->parsed()) return import(dataDir, contentFile);
    // Reached only by admin commands, which refuse to run without an existing database instead of
    // creating an empty one.
    if (!std::filesystem::is_regular_file(dataDir / "nusakerja.sqlite")) {
      std::fprintf(stderr, "nusakerja-server: no database in %s\n", dataDir.c_str());
      return 1;
    }
    // The folder already exists here, so this applies the umask and the folder check without
    // creating anything.
    prepareDataDir(dataDir);
    if (chatsCommand->parsed()) {
      documents::DocumentStore store(dataDir / "nusakerja.sqlite", "admin");
      admin::printChats(std::cout, admin::listChats(store));
    } else if (replyCommand->parsed()) {
      documents::DocumentStore store(dataDir / "nusakerja.sqlite", "admin");
      // replyAsAdmin returns the new message id, printed with its chats/UID/messages/ID path.
      const std::string id = admin::replyAsAdmin(store, replyUid, replyText);
      std::printf("Replied to %s (chats/%s/messages/%s)\n", replyUid.c_str(), replyUid.c_str(),
                  id.c_str());
    } else if (outboxCommand->parsed()) {
      // Default options suffice because only the stored outbox is read; no server is started.
      auth::AuthService authService(dataDir, auth::Options{});
      admin::printOutbox(std::cout, authService.outbox());
    }
    return 0;
  } catch (const ApiError& error) {
    std::fprintf(stderr, "nusakerja-server: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "nusakerja-server: %s\n", error.what());
  }
  return 1;
}

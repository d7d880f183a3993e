// Live targets: which connection listens to what, and the snapshots that follow each committed
// change. Targets that watch the same document or the same query share one evaluation and one
// serialized result per change. All calls come from the one thread that owns the store.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "api_error.h"
#include "documents_api.h"
#include "identity.h"

namespace nusakerja::documents {

/** One message to a client: head + shared + tail make one JSON text. */
struct Outgoing {
  std::uint64_t listenId = 0;  // the listen it belongs to; 0 for connection-wide messages
  std::int64_t targetId = 0;
  bool endsTarget = false;  // an error: the target is gone
  std::string head;
  std::shared_ptr<const std::string> shared;  // the result, shared by every listener of a group
  std::string tail;
};

/** A connection as the hub sees it; implemented by the WebSocket session. */
class ListenClient {
 public:
  virtual ~ListenClient() = default;
  /** Called on the hub's thread; the client moves the messages to its own thread. */
  virtual void deliver(std::vector<Outgoing> messages) = 0;
  /** The connection's ID token expired without being renewed. */
  virtual void expire() = 0;
};

class ListenHub {
 public:
  using Verifier = std::function<std::optional<Identity>(std::string_view idToken)>;
  using ConnectionId = std::uint64_t;

  ListenHub(DocumentStore& store, DocumentsApi& api, Verifier verifier);

  void connect(ConnectionId connection, std::weak_ptr<ListenClient> client);
  void disconnect(ConnectionId connection);
  void authenticate(ConnectionId connection, std::string_view idToken);
  void listen(ConnectionId connection, std::int64_t targetId, std::uint64_t listenId,
              const nlohmann::json& message);
  void unlisten(ConnectionId connection, std::int64_t targetId);

  /** After a commit of this process: sends new snapshots to the targets it touched. */
  void documentsChanged(const std::vector<ResourcePath>& paths);
  /** Reads the change log for other processes' writes and handles them like own commits. */
  void pollChanges();
  /** Ends the authentication of connections whose token expired before `nowSeconds`. */
  void expireTokens(std::int64_t nowSeconds);

  std::size_t groupCount() const { return groups_.size(); }

 private:
  struct Member {
    ConnectionId connection;
    std::int64_t targetId;
    auto operator<=>(const Member&) const = default;
  };
  struct Group {
    LiveTarget target;
    std::shared_ptr<const std::string> result;
    std::set<Member> members;
  };
  struct TargetEntry {
    std::uint64_t listenId;
    std::string groupKey;
  };
  struct Connection {
    std::weak_ptr<ListenClient> client;
    std::optional<Identity> identity;
    std::map<std::int64_t, TargetEntry> targets;
  };
  using Batch = std::unordered_map<ConnectionId, std::vector<Outgoing>>;

  static std::string groupKeyOf(const LiveTarget& target);
  void removeTarget(ConnectionId connection, std::int64_t targetId);
  void recheckTargets(ConnectionId connection, Batch& batch);
  void refresh(const std::string& key, Batch& batch);
  Outgoing snapshot(const Group& group, std::int64_t targetId, std::uint64_t listenId) const;
  static Outgoing targetError(std::int64_t targetId, std::uint64_t listenId, ErrorCode code,
                              std::string_view message);
  void send(Batch& batch);

  DocumentStore& store_;
  DocumentsApi& api_;
  Verifier verifier_;
  std::unordered_map<ConnectionId, Connection> connections_;
  std::unordered_map<std::string, Group> groups_;
  std::unordered_map<std::string, std::set<std::string>> queryGroupsByCollection_;
  std::int64_t appliedChange_ = 0;
  std::uint64_t polls_ = 0;
};

}  // namespace nusakerja::documents

/*
 * Tracks the live targets each connection listens to and pushes a fresh snapshot to every listener
 * when a change alters a target's result. Targets are grouped under a key built from the document
 * path or from the query's canonical key. Each group holds one evaluated result string that all of
 * its members' snapshots point to, and queryGroupsByCollection_ maps a collection path to its
 * query groups so a changed document can find them. Calls that produce messages gather them into a
 * Batch keyed by connection and finish with send. Changes arrive either through documentsChanged
 * after local commits or through pollChanges reading the store's change log.
 */
#include "listen_hub.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {

namespace {

// Produces compact output, and error_handler_t::replace substitutes invalid UTF-8 in strings
// instead of making dump throw.
std::string dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Connection-wide messages keep listenId and targetId at 0 and carry the whole JSON in head, with
// no shared part.
Outgoing connectionMessage(nlohmann::json message) {
  Outgoing outgoing;
  outgoing.head = dump(message);
  return outgoing;
}

// The error of an exception caught while reading a target.
std::pair<ErrorCode, std::string> describe(std::exception_ptr error) {
  // Rethrowing lets one catch chain classify the error: ApiError keeps its code and text, JSON
  // errors become InvalidArgument, and any other std::exception is logged and reported as Internal
  // without its text.
  try {
    std::rethrow_exception(error);
  } catch (const ApiError& e) {
    return {e.code(), e.what()};
  } catch (const nlohmann::json::exception& e) {
    return {ErrorCode::InvalidArgument, std::string("Invalid listen message: ") + e.what()};
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nusakerja-server: live target failed: %s\n", e.what());
    return {ErrorCode::Internal, "The target could not be read"};
  }
}

// pollChanges prunes the change log on every 300th call, passing the applied sequence and a keep
// period of 60 seconds.
constexpr std::uint64_t kPollsBetweenPrunes = 300;
constexpr std::int64_t kChangeLogKeepSeconds = 60;

}  // namespace

// Starts from the store's last change, so pollChanges reports only changes made after the hub was
// created.
ListenHub::ListenHub(DocumentStore& store, DocumentsApi& api, Verifier verifier)
    : store_(store),
      api_(api),
      verifier_(std::move(verifier)),
      appliedChange_(store.lastChange()) {}

// Document targets are keyed as "doc " plus the path text and queries as "query " plus the
// canonical key, so identical targets from different connections share one group and the prefixes
// keep the two kinds apart.
std::string ListenHub::groupKeyOf(const LiveTarget& target) {
  if (const auto* path = std::get_if<ResourcePath>(&target)) return "doc " + path->text();
  return "query " + std::get<Query>(target).canonicalKey();
}

// Connecting an id that already exists replaces only the client pointer; the identity and targets
// are kept.
void ListenHub::connect(ConnectionId connection, std::weak_ptr<ListenClient> client) {
  connections_[connection].client = std::move(client);
}

void ListenHub::disconnect(ConnectionId connection) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  std::vector<std::int64_t> targetIds;
  // The ids are copied first because removeTarget erases from this same map.
  for (const auto& [targetId, entry] : found->second.targets) targetIds.push_back(targetId);
  for (const auto targetId : targetIds) removeTarget(connection, targetId);
  connections_.erase(connection);
}

void ListenHub::authenticate(ConnectionId connection, std::string_view idToken) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  Connection& state = found->second;
  // The auth reply is queued before any target errors; a failed verification leaves the identity
  // empty, so the connection becomes unauthenticated.
  auto identity = verifier_(idToken);
  Batch batch;
  if (identity) {
    batch[connection].push_back(connectionMessage({{"type", "authOk"}, {"uid", identity->uid}}));
  } else {
    batch[connection].push_back(connectionMessage(
        {{"type", "authError"}, {"message", "The ID token is invalid or has expired"}}));
  }
  // A renewal by the same uid leaves every target untouched; any other change, including a change
  // to or from no identity, rechecks each target against the new identity.
  const bool sameMember = identity && state.identity && identity->uid == state.identity->uid;
  state.identity = std::move(identity);
  if (!sameMember) recheckTargets(connection, batch);
  send(batch);
}

// Refusals are collected first and removed afterwards because removeTarget erases from
// state.targets, the map being iterated. Each refused target gets a PERMISSION_DENIED error,
// whatever code authorizeTarget threw.
void ListenHub::recheckTargets(ConnectionId connection, Batch& batch) {
  Connection& state = connections_.at(connection);
  std::vector<std::pair<std::int64_t, std::uint64_t>> refused;
  std::vector<std::string> reasons;
  for (const auto& [targetId, entry] : state.targets) {
    try {
      DocumentsApi::authorizeTarget(state.identity, groups_.at(entry.groupKey).target);
    } catch (const ApiError& e) {
      refused.emplace_back(targetId, entry.listenId);
      reasons.emplace_back(e.what());
    }
  }
  for (std::size_t i = 0; i < refused.size(); ++i) {
    removeTarget(connection, refused[i].first);
    batch[connection].push_back(
        targetError(refused[i].first, refused[i].second, ErrorCode::PermissionDenied, reasons[i]));
  }
}

void ListenHub::listen(ConnectionId connection, std::int64_t targetId, std::uint64_t listenId,
                       const nlohmann::json& message) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  removeTarget(connection, targetId);  // a listen with a known target id replaces that target
  Batch batch;
  // Any failure while parsing, authorizing or reading becomes one error message for this target,
  // sent in place of a snapshot.
  try {
    LiveTarget target = api_.parseTarget(message);
    DocumentsApi::authorizeTarget(found->second.identity, target);
    const std::string key = groupKeyOf(target);
    auto group = groups_.find(key);
    if (group != groups_.end()) {
      pollChanges();  // the shared result must include other processes' latest writes
      // pollChanges can refresh groups or erase them (a failing refresh removes all its members),
      // so the iterator is looked up again.
      group = groups_.find(key);
    }
    if (group == groups_.end()) {
      // A new group evaluates its target once here, and later members reuse this result until a
      // change refreshes it.
      auto result = std::make_shared<const std::string>(api_.readTarget(target));
      if (const auto* query = std::get_if<Query>(&target))
        queryGroupsByCollection_[query->collection.text()].insert(key);
      group = groups_.emplace(key, Group{std::move(target), std::move(result), {}}).first;
    }
    // Members are identified by connection and the client's own targetId, so two connections may
    // use the same targetId within one group.
    group->second.members.insert({connection, targetId});
    found->second.targets[targetId] = {listenId, key};
    batch[connection].push_back(snapshot(group->second, targetId, listenId));
  } catch (...) {
    const auto [code, text] = describe(std::current_exception());
    batch[connection].push_back(targetError(targetId, listenId, code, text));
  }
  send(batch);
}

void ListenHub::unlisten(ConnectionId connection, std::int64_t targetId) {
  removeTarget(connection, targetId);
}

// The connection must exist, because at throws otherwise; an unknown targetId is ignored. When the
// last member leaves, the group is erased along with its entry in queryGroupsByCollection_, and
// the collection key is dropped once it has no query groups left.
void ListenHub::removeTarget(ConnectionId connection, std::int64_t targetId) {
  auto& targets = connections_.at(connection).targets;
  const auto entry = targets.find(targetId);
  if (entry == targets.end()) return;
  const std::string key = entry->second.groupKey;
  targets.erase(entry);
  const auto group = groups_.find(key);
  if (group == groups_.end()) return;
  group->second.members.erase({connection, targetId});
  if (!group->second.members.empty()) return;
  if (const auto* query = std::get_if<Query>(&group->second.target)) {
    auto& keys = queryGroupsByCollection_[query->collection.text()];
    keys.erase(key);
    if (keys.empty()) queryGroupsByCollection_.erase(query->collection.text());
  }
  groups_.erase(group);
}

// A changed path wakes the group for that exact document and every query group on its parent
// collection. The set makes a group touched by several paths refresh only once.
void ListenHub::documentsChanged(const std::vector<ResourcePath>& paths) {
  std::set<std::string> keys;
  for (const auto& path : paths) {
    if (const std::string key = "doc " + path.text(); groups_.contains(key)) keys.insert(key);
    const auto queries = queryGroupsByCollection_.find(path.parent().text());
    if (queries != queryGroupsByCollection_.end())
      keys.insert(queries->second.begin(), queries->second.end());
  }
  Batch batch;
  for (const auto& key : keys) refresh(key, batch);
  send(batch);
}

// The target is re-read and the serialized text compared with the stored result, so only results
// that actually changed produce snapshots.
void ListenHub::refresh(const std::string& key, Batch& batch) {
  const auto found = groups_.find(key);
  if (found == groups_.end()) return;
  Group& group = found->second;
  try {
    std::string result = api_.readTarget(group.target);
    if (result == *group.result) return;  // the change did not touch this result
    // Replacing the pointer leaves messages that are already queued with the old shared string
    // intact.
    group.result = std::make_shared<const std::string>(std::move(result));
    for (const auto& member : group.members) {
      const auto listenId = connections_.at(member.connection).targets.at(member.targetId).listenId;
      batch[member.connection].push_back(snapshot(group, member.targetId, listenId));
    }
  } catch (...) {
    const auto [code, text] = describe(std::current_exception());
    const auto members = group.members;  // removing the last member erases the group
    for (const auto& member : members) {
      const auto listenId = connections_.at(member.connection).targets.at(member.targetId).listenId;
      batch[member.connection].push_back(targetError(member.targetId, listenId, code, text));
      removeTarget(member.connection, member.targetId);
    }
  }
}

void ListenHub::pollChanges() {
  std::vector<ResourcePath> changed;
  // appliedChange_ advances past every change, including own writes, but only other processes'
  // writes are refreshed here, since own commits go through documentsChanged.
  for (const auto& change : store_.changesAfter(appliedChange_)) {
    appliedChange_ = change.seq;
    if (!change.ownWrite) changed.push_back(ResourcePath::parse(change.path));
  }
  if (!changed.empty()) documentsChanged(changed);
  // polls_ is incremented before the test, so the first prune happens on the 300th call.
  if (++polls_ % kPollsBetweenPrunes == 0)
    store_.pruneChanges(appliedChange_, kChangeLogKeepSeconds);
}

// An expiry of 0 never expires; otherwise the token expires once expiresAt is at or before
// nowSeconds. The identity is then cleared, all targets are removed without error messages, and
// the client is told through expire().
void ListenHub::expireTokens(std::int64_t nowSeconds) {
  for (auto& [connection, state] : connections_) {
    if (!state.identity || state.identity->expiresAt == 0 || state.identity->expiresAt > nowSeconds)
      continue;
    state.identity.reset();
    std::vector<std::int64_t> targetIds;
    for (const auto& [targetId, entry] : state.targets) targetIds.push_back(targetId);
    for (const auto targetId : targetIds) removeTarget(connection, targetId);
    if (auto client = state.client.lock()) client->expire();
  }
}

// head ends just before the value, so head, the shared result and "}" together form the JSON. A
// document target uses the key document and a query uses documents, and only the result is shared
// while head varies with targetId.
Outgoing ListenHub::snapshot(const Group& group, std::int64_t targetId,
                             std::uint64_t listenId) const {
  const bool isDocument = std::holds_alternative<ResourcePath>(group.target);
  Outgoing outgoing;
  outgoing.listenId = listenId;
  outgoing.targetId = targetId;
  outgoing.head = "{\"type\":\"snapshot\",\"targetId\":" + std::to_string(targetId) +
                  (isDocument ? ",\"document\":" : ",\"documents\":");
  outgoing.shared = group.result;
  outgoing.tail = "}";
  return outgoing;
}

// code carries the HTTP status number of the error and status carries its name.
Outgoing ListenHub::targetError(std::int64_t targetId, std::uint64_t listenId, ErrorCode code,
                                std::string_view message) {
  Outgoing outgoing = connectionMessage({{"type", "error"},
                                         {"targetId", targetId},
                                         {"code", httpStatusOf(code)},
                                         {"status", std::string(statusNameOf(code))},
                                         {"message", std::string(message)}});
  outgoing.listenId = listenId;
  outgoing.targetId = targetId;
  outgoing.endsTarget = true;
  return outgoing;
}

// Connections removed since batching, or whose client no longer exists, are skipped; the messages
// are moved out, so a batch can be sent only once.
void ListenHub::send(Batch& batch) {
  for (auto& [connection, messages] : batch) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) continue;
    if (auto client = found->second.client.lock()) client->deliver(std::move(messages));
  }
}

}  // namespace nusakerja::documents

/*
 * Decides whether a caller may read a document, run a query or make a write, using a fixed table
 * of path patterns. findRule compares a path with each pattern in table order and captures the
 * {uid} segment as the owner. The authorize functions then apply the rule's read or write access
 * and throw ApiError(PermissionDenied) on refusal. Writes are checked twice: authorizeWritePath on
 * the request alone, then authorizeWrite, which repeats that check and applies per-field checks to
 * the document before and after the write.
 */
#include "rules.h"

#include <algorithm>
#include <set>
#include <string>

#include "api_error.h"

namespace nusakerja::documents::rules {

namespace {

constexpr FieldRule kUserFields[] = {{"email", FieldCheck::OwnEmail}};
constexpr FieldRule kChatFields[] = {{"uid", FieldCheck::OwnUid}, {"email", FieldCheck::OwnEmail}};
// A message needs senderUid equal to the caller's uid, senderRole "member", text of 1 to 2000
// UTF-16 units and createdAt equal to the commit time.
constexpr FieldRule kMessageFields[] = {
    {"senderUid", FieldCheck::OwnUid},
    {"senderRole", FieldCheck::MemberRole},
    {"text", FieldCheck::MessageText},
    {"createdAt", FieldCheck::RequestTime},
};

// The first matching pattern wins. A path that fits no pattern has no rule and is refused for
// reading and writing. Messages are create-only with an exact field list, and attempts can be read
// only through a query whose "uid" filter names the caller.
constexpr DocumentRule kTable[] = {
    // Published by the admin side, read by every signed-in member.
    {"lowongan/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"materi/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"perpustakaan/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"perpustakaan/{id}/pdfFiles/{version}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"perpustakaan/{id}/pdfFiles/{version}/chunks/{chunk}", ReadAccess::SignedIn,
     WriteAccess::Nobody},
    {"assessments/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"pengumuman/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"bantuan/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"kontak/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    {"rencanaFitur/{id}", ReadAccess::SignedIn, WriteAccess::Nobody},
    // The member's own documents.
    {"users/{uid}", ReadAccess::Owner, WriteAccess::Owner, kUserFields},
    {"chats/{uid}", ReadAccess::Owner, WriteAccess::Owner, kChatFields},
    {"chats/{uid}/messages/{id}", ReadAccess::Owner, WriteAccess::OwnerCreateOnly, kMessageFields,
     true},
    {"notificationReads/{uid}", ReadAccess::Owner, WriteAccess::Owner},
    // Written by the assessment service, read by their member through a query on "uid".
    {"attempts/{id}", ReadAccess::OwnerQueryOnly, WriteAccess::Nobody, {}, false, "uid"},
};

[[noreturn]] void deny(const std::string& reason) {
  throw ApiError(ErrorCode::PermissionDenied, "Missing or insufficient permissions: " + reason);
}

struct Match {
  const DocumentRule* rule = nullptr;
  std::optional<std::string> owner;  // the {uid} segment, when the path binds it
};

std::vector<std::string_view> patternSegments(std::string_view pattern) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = pattern.find('/', start);
    segments.push_back(pattern.substr(start, slash - start));
    if (slash == std::string_view::npos) return segments;
    start = slash + 1;
  }
}

bool isWildcard(std::string_view segment) { return segment.starts_with('{'); }

// Finds the rule of a document path, or of the documents of a collection path.
Match findRule(const std::vector<std::string>& segments, bool collection) {
  for (const auto& rule : kTable) {
    const auto pattern = patternSegments(rule.pattern);
    // A collection path must have one segment fewer than the pattern; the extra trailing document
    // wildcard is never compared. So "chats/u1/messages" matches "chats/{uid}/messages/{id}" with
    // owner "u1", while "users" matches "users/{uid}" with no owner bound.
    const std::size_t length = collection ? segments.size() + 1 : segments.size();
    if (pattern.size() != length) continue;
    Match match{&rule, std::nullopt};
    bool fits = true;
    for (std::size_t i = 0; i < segments.size() && fits; ++i) {
      // {uid} binds the owner and other wildcards accept any segment; literal pattern segments
      // must be equal.
      if (pattern[i] == "{uid}") {
        match.owner = segments[i];
      } else if (!isWildcard(pattern[i])) {
        fits = pattern[i] == segments[i];
      }
    }
    if (fits) return match;
  }
  return {};
}

const Identity& requireSignedIn(const std::optional<Identity>& identity) {
  if (!identity) deny("sign in first");
  return *identity;
}

void checkOwner(const Match& match, const Identity& identity) {
  // A query over a whole owner-keyed collection such as "users" binds no owner and is refused
  // here.
  if (!match.owner) deny("a member may read only their own document, not the whole collection");
  if (*match.owner != identity.uid) deny("this document belongs to another member");
}

std::string readDenial(const ResourcePath& path) { return "no member may read " + path.text(); }

bool passes(FieldCheck check, const Value& value, const Identity& identity, Timestamp commitTime) {
  switch (check) {
    case FieldCheck::OwnUid:
      return value.is<std::string>() && *value.get<std::string>() == identity.uid;
    case FieldCheck::OwnEmail:
      return value.is<std::string>() && *value.get<std::string>() == identity.email;
    case FieldCheck::MemberRole:
      return value.is<std::string>() && *value.get<std::string>() == "member";
    case FieldCheck::MessageText: {
      if (!value.is<std::string>()) return false;
      const std::size_t length = utf16Length(*value.get<std::string>());
      // utf16Length gives the length in UTF-16 units, and it must be from 1 to 2000 inclusive.
      return length >= 1 && length <= 2000;
    }
    case FieldCheck::RequestTime:
      // The value must equal this write's commit time exactly, so any other timestamp fails.
      return value.is<Timestamp>() && *value.get<Timestamp>() == commitTime;
  }
  return false;
}

std::string_view checkText(FieldCheck check) {
  switch (check) {
    case FieldCheck::OwnUid:
      return "the member's own uid";
    case FieldCheck::OwnEmail:
      return "the member's own e-mail address";
    case FieldCheck::MemberRole:
      return "\"member\"";
    case FieldCheck::MessageText:
      return "a text of 1 to 2000 characters";
    case FieldCheck::RequestTime:
      return "the server timestamp of the write";
  }
  return "";
}

// Top-level fields that a write sets or removes.
std::set<std::string> writtenFields(const Write& write) {
  std::set<std::string> names;
  if (write.mask) {
    // With a mask, only the first segment of each path counts, so a mask on "info.kota" marks
    // "info" as written.
    for (const auto& path : *write.mask) names.insert(path.front());
  } else {
    for (const auto& [name, value] : write.fields) names.insert(name);
  }
  // Transformed fields count as written even when they are neither masked nor in the write's
  // fields.
  for (const auto& transform : write.transforms) names.insert(transform.field.front());
  return names;
}

}  // namespace

std::span<const DocumentRule> table() { return kTable; }

void authorizeGet(const std::optional<Identity>& identity, const ResourcePath& document) {
  const Match match = findRule(document.segments(), false);
  // The rule is looked up before sign-in is checked, so an anonymous read of an unlisted path is
  // refused with the "no member may read" reason.
  if (match.rule == nullptr || match.rule->read == ReadAccess::Nobody) deny(readDenial(document));
  const Identity& member = requireSignedIn(identity);
  switch (match.rule->read) {
    case ReadAccess::Owner:
      checkOwner(match, member);
      return;
    case ReadAccess::OwnerQueryOnly:
      // Direct reads of OwnerQueryOnly documents are always refused, even for their owner.
      deny("these documents are read only through a query on the member's own " +
           std::string(match.rule->ownerField));
    default:
      return;
  }
}

void authorizeQuery(const std::optional<Identity>& identity, const Query& query) {
  const Match match = findRule(query.collection.segments(), true);
  if (match.rule == nullptr || match.rule->read == ReadAccess::Nobody)
    deny(readDenial(query.collection));
  const Identity& member = requireSignedIn(identity);
  switch (match.rule->read) {
    case ReadAccess::Owner:
      checkOwner(match, member);
      return;
    case ReadAccess::OwnerQueryOnly: {
      // Only a single-segment filter on the rule's owner field whose string equals the caller's
      // uid counts, such as uid == "u1" for caller u1; other filters may be present as well.
      const bool ownFilter = std::any_of(
          query.filters.begin(), query.filters.end(), [&](const EqualityFilter& filter) {
            return filter.field.size() == 1 && filter.field[0] == match.rule->ownerField &&
                   filter.value.is<std::string>() && *filter.value.get<std::string>() == member.uid;
          });
      if (!ownFilter) {
        deny("a query of " + query.collection.text() + " must filter " +
             std::string(match.rule->ownerField) + " on the member's own uid");
      }
      return;
    }
    default:
      return;
  }
}

void authorizeWritePath(const std::optional<Identity>& identity, const Write& write) {
  const Match match = findRule(write.path.segments(), false);
  if (match.rule == nullptr || match.rule->write == WriteAccess::Nobody)
    deny("members may not write " + write.path.text());
  const Identity& member = requireSignedIn(identity);
  // All writable rules in the table bind {uid}, so the path's owner segment must equal the
  // caller's uid.
  if (!match.owner || *match.owner != member.uid) deny("this document belongs to another member");
  // Deletes of create-only documents are refused from the request alone, before any outcome is
  // known.
  if (match.rule->write == WriteAccess::OwnerCreateOnly && write.kind == Write::Kind::Delete)
    deny(write.path.text() + " cannot be deleted");
}

void authorizeWrite(const std::optional<Identity>& identity, const WriteOutcome& outcome) {
  authorizeWritePath(identity, outcome.write);
  // authorizeWritePath has just ensured that the rule exists and the identity is present, so both
  // are used below without checks.
  const Match match = findRule(outcome.write.path.segments(), false);
  const Identity& member = *identity;
  // A non-null before means the document already existed, so create-only documents accept only a
  // first creation.
  if (match.rule->write == WriteAccess::OwnerCreateOnly && outcome.before != nullptr)
    deny(outcome.write.path.text() + " already exists and cannot be changed");
  // With no resulting document there are no fields to check.
  if (outcome.after == nullptr) return;

  const ValueMap& fields = outcome.after->fields;
  if (match.rule->exactFields) {
    for (const auto& [name, value] : fields) {
      const bool listed = std::any_of(match.rule->fields.begin(), match.rule->fields.end(),
                                      [&](const FieldRule& rule) { return rule.field == name; });
      // With an exact rule, every field of the resulting document must appear in the rule's list.
      if (!listed) deny("field \"" + name + "\" is not allowed in " + outcome.write.path.text());
    }
  }
  const auto written = writtenFields(outcome.write);
  for (const auto& rule : match.rule->fields) {
    const std::string name(rule.field);
    const auto found = fields.find(name);
    if (found == fields.end()) {
      // Exact rules also require every listed field to be present; other rules let listed fields
      // be absent.
      if (match.rule->exactFields) deny("field \"" + name + "\" is required");
      continue;
    }
    // Non-exact rules check only the fields this write touches, so a write that leaves a stored
    // email untouched does not recheck it. Exact rules check every listed field on each write.
    if (!match.rule->exactFields && !written.contains(name)) continue;
    if (!passes(rule.check, found->second, member, outcome.commitTime))
      deny("field \"" + name + "\" must be " + std::string(checkText(rule.check)));
  }
}

}  // namespace nusakerja::documents::rules

// Access rules of the document store, as a table of path patterns: who may read, query and write
// each kind of document, and which field values a member's write must carry. Everything the table
// does not list is refused.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "document_store.h"
#include "identity.h"
#include "query.h"

namespace nusakerja::documents::rules {

enum class ReadAccess {
  Nobody,
  SignedIn,        // any signed-in member
  Owner,           // the member whose uid is the {uid} segment of the path
  OwnerQueryOnly,  // only through a query that filters the owner field on the member's own uid
};

enum class WriteAccess {
  Nobody,           // the admin side only
  Owner,            // create, change and delete
  OwnerCreateOnly,  // create only; the document cannot be changed or deleted afterwards
};

enum class FieldCheck {
  OwnUid,       // the member's uid
  OwnEmail,     // the member's e-mail address ("" when the account has none)
  MemberRole,   // the text "member"
  MessageText,  // a text of 1 to 2000 UTF-16 code units
  RequestTime,  // the commit's time (a server timestamp)
};

struct FieldRule {
  std::string_view field;
  FieldCheck check;
};

struct DocumentRule {
  std::string_view pattern;  // e.g. "chats/{uid}/messages/{id}"; {uid} names the owner
  ReadAccess read;
  WriteAccess write;
  std::span<const FieldRule> fields = {};
  // true: the document holds exactly the listed fields, all checked on every write;
  // false: a listed field is checked when the write sets it.
  bool exactFields = false;
  std::string_view ownerField = {};  // OwnerQueryOnly: the field that holds the owner's uid
};

/** The rule table. */
std::span<const DocumentRule> table();

/** Each throws ApiError(PermissionDenied) with the reason when the member may not do it. */
void authorizeGet(const std::optional<Identity>& identity, const ResourcePath& document);
void authorizeQuery(const std::optional<Identity>& identity, const Query& query);
/** The part of a write's check that needs no stored data: may this member write here at all. */
void authorizeWritePath(const std::optional<Identity>& identity, const Write& write);
/** The full check of a write, with the stored document and the one it would become. */
void authorizeWrite(const std::optional<Identity>& identity, const WriteOutcome& outcome);

}  // namespace nusakerja::documents::rules

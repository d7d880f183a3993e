// The admin command line's work: listing the members' chats, replying as admin (the way the
// community's admin tool does), and formatting the mail outbox.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "auth_service.h"
#include "document_store.h"

namespace nusakerja::admin {

struct ChatSummary {
  std::string uid;
  std::string email;
  std::string lastSender;
  std::string lastMessageAt;  // RFC 3339, empty when unset
  std::string lastMessagePreview;
};

/** Every chats/{uid} document, the most recent conversation first. */
std::vector<ChatSummary> listChats(documents::DocumentStore& store);
void printChats(std::ostream& out, const std::vector<ChatSummary>& chats);

/** Writes the reply chats/{uid}/messages/<new id> (senderUid and senderRole "admin", the trimmed
 *  text, createdAt the server time) and sets lastSender "admin" and lastMessageAt on chats/{uid},
 *  in one commit. Throws ApiError: NOT_FOUND without a conversation, INVALID_ARGUMENT for an
 *  empty text or one over 2000 characters. Returns the new message's id. */
std::string replyAsAdmin(documents::DocumentStore& store, std::string_view uid,
                         std::string_view text);

void printOutbox(std::ostream& out, const std::vector<auth::OutboxMail>& mails);

/** A 20-character random document id of letters and digits, as client SDKs make them. */
std::string newDocumentId();

}  // namespace nusakerja::admin

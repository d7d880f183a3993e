/*
 * Admin command-line helpers over a DocumentStore. listChats reads every document in the chats
 * collection into ChatSummary rows, newest first, and printChats writes them as tab-separated
 * lines. replyAsAdmin checks the reply text, then commits an update to the chat summary and a new
 * message together. The message is named by newDocumentId, which draws random characters from
 * libsodium. printOutbox writes one line per outbox mail.
 */
#include "admin_commands.h"

#include <sodium.h>

#include <algorithm>

#include "api_error.h"

namespace nusakerja::admin {

namespace {

// A missing field, or one of another type, gives an empty string. A timestamp field, such as a
// lastMessageAt written as server time, is formatted as text.
std::string textField(const documents::ValueMap& fields, const std::string& name) {
  const auto found = fields.find(name);
  if (found == fields.end()) return {};
  if (const auto* text = found->second.get<std::string>()) return *text;
  if (const auto* time = found->second.get<documents::Timestamp>())
    return documents::formatTimestamp(*time);
  return {};
}

std::string_view trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  // All-whitespace text trims to empty, so replyAsAdmin refuses it as an empty reply.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Keeps a preview on one line.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  return text;
}

}  // namespace

std::vector<ChatSummary> listChats(documents::DocumentStore& store) {
  std::vector<ChatSummary> chats;
  for (const auto& document : store.list(documents::ResourcePath::parse("chats"))) {
    chats.push_back({document.path.id(), textField(document.fields, "email"),
                     textField(document.fields, "lastSender"),
                     textField(document.fields, "lastMessageAt"),
                     textField(document.fields, "lastMessagePreview")});
  }
  // This compares the formatted lastMessageAt strings in descending order. Empty strings sort last
  // because they compare below any non-empty string. stable_sort keeps the store's listing order
  // among equal values.
  std::stable_sort(chats.begin(), chats.end(), [](const ChatSummary& a, const ChatSummary& b) {
    return a.lastMessageAt > b.lastMessageAt;
  });
  return chats;
}

void printChats(std::ostream& out, const std::vector<ChatSummary>& chats) {
  if (chats.empty()) {
    out << "No conversations yet.\n";
    return;
  }
  out << "UID\tE-MAIL\tLAST SENDER\tLAST MESSAGE AT\tPREVIEW\n";
  for (const auto& chat : chats) {
    out << chat.uid << '\t' << chat.email << '\t' << chat.lastSender << '\t'
        << (chat.lastMessageAt.empty() ? "-" : chat.lastMessageAt) << '\t'
        << oneLine(chat.lastMessagePreview) << '\n';
  }
}

std::string replyAsAdmin(documents::DocumentStore& store, std::string_view uid,
                         std::string_view text) {
  using documents::FieldTransform;
  using documents::Value;
  using documents::Write;
  // Trimming comes first, so "   " counts as empty. The checks then run in order: UTF-8 validity,
  // emptiness, then length.
  const std::string_view message = trim(text);
  if (!documents::isValidUtf8(message))
    throw ApiError(ErrorCode::InvalidArgument, "The reply is not valid UTF-8");
  if (message.empty()) throw ApiError(ErrorCode::InvalidArgument, "The reply is empty");
  // The limit applies to utf16Length of the trimmed text. 2000 'x' characters pass and 2001 are
  // refused.
  if (documents::utf16Length(message) > 2000)
    throw ApiError(ErrorCode::InvalidArgument, "The reply is longer than 2000 characters");
  // The tests show that uids such as ".." or "ani/messages" end in INVALID_ARGUMENT.
  const auto chat = documents::ResourcePath::fromSegments({"chats", std::string(uid)});

  Write summary;
  summary.path = chat;
  summary.fields = {{"lastSender", Value("admin")}};
  // Only the masked fields are written on the chat document. The test shows that
  // lastMessagePreview keeps its earlier value.
  summary.mask = std::vector<documents::FieldPath>{{"lastSender"}, {"lastMessageAt"}};
  summary.transforms = {{{"lastMessageAt"}, FieldTransform::Kind::ServerTime, {}}};
  // Requiring the chat to exist makes the commit fail with NotFound for an unknown uid, so no
  // message is stored either.
  summary.exists = true;

  const std::string id = newDocumentId();
  Write reply;
  reply.path = chat.child("messages").child(id);
  reply.fields = {{"senderUid", Value("admin")},
                  {"senderRole", Value("admin")},
                  {"text", Value(std::string(message))}};
  // Both writes take the server time in the same commit. The test shows that createdAt equals the
  // summary's lastMessageAt.
  reply.transforms = {{{"createdAt"}, FieldTransform::Kind::ServerTime, {}}};
  // The new message id must not already exist.
  reply.exists = false;

  try {
    store.commit({summary, reply});
  } catch (const ApiError& error) {
    // Only NotFound is rethrown with a message that names the missing chats/{uid}. Every other
    // error passes on unchanged.
    if (error.code() == ErrorCode::NotFound) {
      throw ApiError(ErrorCode::NotFound, "No conversation with member " + std::string(uid) +
                                              " (chats/" + std::string(uid) + " does not exist)");
    }
    throw;
  }
  return id;
}

void printOutbox(std::ostream& out, const std::vector<auth::OutboxMail>& mails) {
  if (mails.empty()) {
    out << "The outbox is empty.\n";
    return;
  }
  for (const auto& mail : mails) {
    // Milliseconds times 1000 gives the microseconds fromMicros expects; for example, 1500 ms
    // becomes 1500000.
    out << documents::formatTimestamp(documents::Timestamp::fromMicros(mail.createdAtMs * 1000))
        << '\t' << mail.requestType << '\t' << mail.email << '\t' << mail.oobLink << '\n';
  }
}

std::string newDocumentId() {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // sodium_init must succeed before randombytes_uniform is used. Calling it again after it has
  // already succeeded is harmless.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  std::string id(20, ' ');
  for (auto& c : id)
    c = kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kAlphabet.size()))];
  return id;
}

}  // namespace nusakerja::admin

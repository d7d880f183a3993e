// Placeholder until the accounts service lands: every account call is refused as not implemented.
#include "auth_service.h"

namespace nusakerja::auth {

struct AuthService::Impl {
  Options options;
};

AuthService::AuthService(const std::filesystem::path& /*dataDir*/, Options options)
    : impl_(std::make_unique<Impl>(Impl{std::move(options)})) {}

AuthService::~AuthService() = default;

bool AuthService::handles(std::string_view path) {
  return path == "/" || path.starts_with("/identitytoolkit.googleapis.com/") ||
         path.starts_with("/securetoken.googleapis.com/") || path.starts_with("/emulator/");
}

Response AuthService::handle(const Request& /*request*/) {
  return {501, R"({"error":{"code":501,"message":"OPERATION_NOT_ALLOWED"}})"};
}

std::optional<VerifiedUser> AuthService::verifyIdToken(std::string_view /*idToken*/) const {
  return std::nullopt;
}

std::vector<OutboxMail> AuthService::outbox() const { return {}; }

}  // namespace nusakerja::auth

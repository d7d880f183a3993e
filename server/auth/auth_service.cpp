/*
 * Forwards every AuthService call to one AccountsApi owned through a unique_ptr to Impl, which
 * keeps AccountsApi and its includes out of auth_service.h.
 */
#include "auth_service.h"

#include "accounts_api.h"

namespace nusakerja::auth {

struct AuthService::Impl {
  Impl(const std::filesystem::path& dataDir, Options options) : api(dataDir, std::move(options)) {}
  AccountsApi api;
};

AuthService::AuthService(const std::filesystem::path& dataDir, Options options)
    : impl_(std::make_unique<Impl>(dataDir, std::move(options))) {}

// Defaulted here, where Impl is complete, because std::unique_ptr<Impl> needs the full type to
// delete it.
AuthService::~AuthService() = default;

bool AuthService::handles(std::string_view path) {
  return path == "/" || path.starts_with("/identitytoolkit.googleapis.com/") ||
         path.starts_with("/securetoken.googleapis.com/") || path.starts_with("/emulator/");
}

Response AuthService::handle(const Request& request) { return impl_->api.handle(request); }

// A const method may call the non-const AccountsApi member, because constness does not carry
// through the unique_ptr.
std::optional<VerifiedUser> AuthService::verifyIdToken(std::string_view idToken) const {
  return impl_->api.verifyIdToken(idToken);
}

std::vector<OutboxMail> AuthService::outbox() const { return impl_->api.outbox(); }

}  // namespace nusakerja::auth

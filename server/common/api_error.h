// Errors that cross the server's public boundary: each carries a Google-API status (the names the
// Firestore REST API and its SDKs use) and a message meant for the caller.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nusakerja {

enum class ErrorCode {
  InvalidArgument,
  FailedPrecondition,
  Unauthenticated,
  PermissionDenied,
  NotFound,
  AlreadyExists,
  PayloadTooLarge,
  Unavailable,
  Internal,
};

/** The HTTP status that goes with a code (400, 401, 403, 404, 409, 413, 503, 500). */
unsigned httpStatusOf(ErrorCode code);
/** The status name, e.g. "PERMISSION_DENIED". */
std::string_view statusNameOf(ErrorCode code);

class ApiError : public std::runtime_error {
 public:
  ApiError(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

/** {"error":{"code":403,"message":"…","status":"PERMISSION_DENIED"}} as JSON text. */
std::string errorBody(ErrorCode code, std::string_view message);

}  // namespace nusakerja

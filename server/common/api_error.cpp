/*
 * Maps each ErrorCode to an HTTP status and a Google-API status name, and builds the compact JSON
 * error body that carries both with the caller's message.
 */
#include "api_error.h"

#include <nlohmann/json.hpp>

namespace nusakerja {

// FailedPrecondition shares 400 with InvalidArgument. Internal, and any value outside the listed
// enumerators, leaves the switch and gets 500.
unsigned httpStatusOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidArgument:
    case ErrorCode::FailedPrecondition:
      return 400;
    case ErrorCode::Unauthenticated:
      return 401;
    case ErrorCode::PermissionDenied:
      return 403;
    case ErrorCode::NotFound:
      return 404;
    case ErrorCode::AlreadyExists:
      return 409;
    case ErrorCode::PayloadTooLarge:
      return 413;
    case ErrorCode::Unavailable:
      return 503;
    case ErrorCode::Internal:
      break;
  }
  return 500;
}

// Falls through to "INTERNAL" the same way httpStatusOf falls through to 500, so the two functions
// always agree on the fallback.
std::string_view statusNameOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidArgument:
      return "INVALID_ARGUMENT";
    case ErrorCode::FailedPrecondition:
      return "FAILED_PRECONDITION";
    case ErrorCode::Unauthenticated:
      return "UNAUTHENTICATED";
    case ErrorCode::PermissionDenied:
      return "PERMISSION_DENIED";
    case ErrorCode::NotFound:
      return "NOT_FOUND";
    case ErrorCode::AlreadyExists:
      return "ALREADY_EXISTS";
    case ErrorCode::PayloadTooLarge:
      return "PAYLOAD_TOO_LARGE";
    case ErrorCode::Unavailable:
      return "UNAVAILABLE";
    case ErrorCode::Internal:
      break;
  }
  return "INTERNAL";
}

// For example, NotFound with message "x" gives
// {"error":{"code":404,"message":"x","status":"NOT_FOUND"}}. Indent -1 keeps it on one line, and
// ensure_ascii false leaves non-ASCII text as UTF-8.
std::string errorBody(ErrorCode code, std::string_view message) {
  nlohmann::json body = {{"error",
                          {{"code", httpStatusOf(code)},
                           {"message", std::string(message)},
                           {"status", std::string(statusNameOf(code))}}}};
  // Messages may quote caller input; replace invalid UTF-8 rather than fail on it.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace nusakerja

/*
 * Serves one HTTP connection: reads a request within size and time limits, routes it by path,
 * sends one reply, then reads again while keep-alive holds. Documents calls run on
 * context_.storeIo and accounts calls on context_.accountsPool, and each posts its reply back to
 * the stream's executor before writing. Every pending handler captures shared_from_this, which
 * keeps the session alive, and finish removes its entry from context_.open. A /v1/listen upgrade
 * moves the stream into a WebSocketSession registered under a new id.
 */
#include "http_session.h"

#include <boost/asio/post.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "api_error.h"
#include "static_files.h"
#include "websocket_session.h"

namespace nusakerja::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace asio = boost::asio;

namespace {

// The timer is set again for every read, so it also limits how long an idle keep-alive connection
// waits.
constexpr auto kReadTimeout = std::chrono::seconds(60);
constexpr std::size_t kMaxHeaderBytes = 32 * 1024;

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }
beast::string_view beastView(std::string_view text) { return {text.data(), text.size()}; }

struct Target {
  std::string_view path;
  std::string_view query;
};

// Splits at the first '?'. "/v1/x?a=1" gives path "/v1/x" and query "a=1", and with no '?' the
// query is empty.
Target splitTarget(std::string_view target) {
  const auto question = target.find('?');
  if (question == std::string_view::npos) return {target, {}};
  return {target.substr(0, question), target.substr(question + 1)};
}

std::string headerValue(const HttpSession::Request& request, bhttp::field field) {
  const auto found = request.find(field);
  return found == request.end() ? std::string() : std::string(found->value());
}

// "application/json; charset=utf-8" → "application/json"
std::string mediaType(std::string value) {
  // Drops everything from the first ';' and trailing spaces, then lowercases. "Application/JSON ;
  // charset=utf-8" becomes "application/json".
  if (const auto semicolon = value.find(';'); semicolon != std::string::npos)
    value.resize(semicolon);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return value;
}

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket&& socket, ServerContext& context, std::uint64_t id)
    : stream_(std::move(socket)), context_(context), id_(id) {
  beast::error_code error;
  // The error form is used because the peer may already be gone. clientAddress_ then stays empty
  // instead of throwing.
  const auto remote = stream_.socket().remote_endpoint(error);
  if (!error) clientAddress_ = remote.address().to_string();
}

void HttpSession::run() { read(); }

void HttpSession::close() {
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.socket().close(ignored);
}

void HttpSession::read() {
  // A fresh parser is made for each message, and its limits are set before reading starts.
  parser_.emplace();
  parser_->body_limit(context_.options.maxBodyBytes);
  parser_->header_limit(kMaxHeaderBytes);
  stream_.expires_after(kReadTimeout);
  bhttp::async_read(stream_, buffer_, *parser_,
                    [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                      self->onRead(error, bytes);
                    });
}

void HttpSession::onRead(beast::error_code error, std::size_t /*bytes*/) {
  // Disconnects, timeouts and cancellation end the session with no reply.
  if (error == bhttp::error::end_of_stream || error == beast::error::timeout ||
      error == asio::error::operation_aborted || error == asio::error::connection_reset) {
    finish();
    return;
  }
  // origin_ is reset before any reply, so an error for this request never carries the previous
  // request's CORS origin.
  origin_.clear();
  if (error == bhttp::error::body_limit) {
    // keepAlive is false, so onWrite closes the connection after this reply.
    sendError(413, "PAYLOAD_TOO_LARGE",
              "The request body is larger than " + std::to_string(context_.options.maxBodyBytes) +
                  " bytes",
              false);
    return;
  }
  if (error) {
    sendError(400, "INVALID_ARGUMENT", "Malformed HTTP request: " + error.message(), false);
    return;
  }
  Request request = parser_->release();
  route(request);
}

void HttpSession::route(Request& request) {
  const Target target = splitTarget(view(request.target()));
  const std::string origin = headerValue(request, bhttp::field::origin);
  // Requests without an Origin header skip the check and leave origin_ empty, so replies carry no
  // CORS headers.
  if (!origin.empty()) {
    if (!context_.origins.allows(origin)) {
      sendError(403, "PERMISSION_DENIED", "Origin " + origin + " may not use this server",
                request.keep_alive());
      return;
    }
    origin_ = origin;
  }

  // This path is checked before OPTIONS and the API routes, and only an upgrade request is
  // accepted.
  if (target.path == "/v1/listen") {
    if (beast::websocket::is_upgrade(request)) {
      upgrade(std::move(request));
    } else {
      sendError(400, "INVALID_ARGUMENT", "/v1/listen takes a WebSocket upgrade",
                request.keep_alive());
    }
    return;
  }
  if (request.method() == bhttp::verb::options) {
    answerPreflight(request);
    return;
  }
  if (documents::DocumentsApi::handles(target.path)) {
    callDocuments(request);
    return;
  }
  // With a static root, "/" is always served as a file, even if the accounts service claims that
  // path.
  const bool isIndex = target.path == "/" && context_.staticRoot;
  if (!isIndex && context_.accounts.handles(target.path)) {
    callAccounts(request);
    return;
  }
  if (context_.staticRoot &&
      (request.method() == bhttp::verb::get || request.method() == bhttp::verb::head)) {
    serveStatic(request);
    return;
  }
  // The echoed path is cut to 300 bytes.
  sendError(404, "NOT_FOUND", "Unknown path: " + std::string(target.path.substr(0, 300)),
            request.keep_alive());
}

void HttpSession::answerPreflight(const Request& request) {
  // Allow is always set. The CORS headers are added only for an allowed origin, with Max-Age 600
  // letting the browser cache this preflight answer for ten minutes.
  StringResponse response{bhttp::status::no_content, request.version()};
  response.set(bhttp::field::allow, beastView(kAllowedMethods));
  if (!origin_.empty()) {
    response.set(bhttp::field::access_control_allow_origin, origin_);
    response.set(bhttp::field::access_control_allow_methods, beastView(kAllowedMethods));
    response.set(bhttp::field::access_control_allow_headers, beastView(kAllowedHeaders));
    response.set(bhttp::field::access_control_max_age, "600");
    response.set(bhttp::field::vary, "Origin");
    const auto privateNetwork = request.find("Access-Control-Request-Private-Network");
    // The private-network grant is echoed only when the browser asked for it with "true".
    if (privateNetwork != request.end() && privateNetwork->value() == "true")
      response.set("Access-Control-Allow-Private-Network", "true");
  }
  response.keep_alive(request.keep_alive());
  response.prepare_payload();
  send(std::move(response));
}

void HttpSession::callAccounts(const Request& request) {
  const Target target = splitTarget(view(request.target()));
  // Copies every field needed so the call owns its data after the handler returns and the request
  // object is gone.
  auth::Request call{std::string(view(request.method_string())),
                     std::string(target.path),
                     std::string(target.query),
                     mediaType(headerValue(request, bhttp::field::content_type)),
                     request.body(),
                     clientAddress_};
  // Accounts calls may hash passwords, so they run on the accounts pool and not on the
  // connection's executor.
  asio::post(context_.accountsPool, [self = shared_from_this(), call = std::move(call),
                                     keepAlive = request.keep_alive()] {
    auth::Response answer;
    try {
      answer = self->context_.accounts.handle(call);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nusakerja-server: accounts call failed: %s\n", e.what());
      answer = {500, errorBody(ErrorCode::Internal, "Internal error")};
    }
    // Posting back to the stream's executor keeps sendJson and the write on the connection's own
    // executor.
    asio::post(self->stream_.get_executor(), [self, answer = std::move(answer), keepAlive] {
      self->sendJson(answer.status, answer.body, keepAlive);
    });
  });
}

void HttpSession::callDocuments(const Request& request) {
  const Target target = splitTarget(view(request.target()));
  std::optional<std::string> token;
  const std::string authorization = headerValue(request, bhttp::field::authorization);
  if (!authorization.empty()) {
    constexpr std::string_view kBearer = "Bearer ";
    // Another scheme or an empty token is refused at once. With no header at all, the call
    // proceeds anonymously with no token.
    if (!authorization.starts_with(kBearer) || authorization.size() == kBearer.size()) {
      sendError(401, "UNAUTHENTICATED", "The Authorization header must be \"Bearer <ID token>\"",
                request.keep_alive());
      return;
    }
    token = authorization.substr(kBearer.size());
  }
  asio::post(context_.storeIo, [self = shared_from_this(),
                                method = std::string(view(request.method_string())),
                                path = std::string(target.path), body = request.body(),
                                token = std::move(token), keepAlive = request.keep_alive()] {
    documents::ApiResponse answer;
    std::optional<documents::Identity> identity;
    // A token that is present but fails verification gives 401. An absent token passes no identity
    // to the API.
    if (token) identity = self->context_.accounts.verify(*token);
    if (token && !identity) {
      answer = {
          401, errorBody(ErrorCode::Unauthenticated, "The ID token is invalid or has expired"), {}};
    } else {
      answer = self->context_.api.handle(method, path, body, identity);
      // Live updates go out only after the API has answered. A hub failure is logged and leaves
      // the HTTP answer unchanged.
      if (!answer.changed.empty()) {
        try {
          self->context_.hub.documentsChanged(answer.changed);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "nusakerja-server: live update failed: %s\n", e.what());
        }
      }
    }
    asio::post(self->stream_.get_executor(), [self, answer = std::move(answer), keepAlive] {
      self->sendJson(answer.status, answer.body, keepAlive);
    });
  });
}

void HttpSession::serveStatic(const Request& request) {
  const Target target = splitTarget(view(request.target()));
  const auto file = resolveStaticFile(*context_.staticRoot, target.path);
  if (!file) {
    sendError(404, "NOT_FOUND", "No such file: " + std::string(target.path.substr(0, 300)),
              request.keep_alive());
    return;
  }
  beast::error_code error;
  bhttp::file_body::value_type body;
  // A file that cannot be opened gets the same 404 as a path that does not resolve.
  body.open(file->c_str(), beast::file_mode::scan, error);
  if (error) {
    sendError(404, "NOT_FOUND", "No such file: " + std::string(target.path.substr(0, 300)),
              request.keep_alive());
    return;
  }
  const auto size = body.size();
  const auto contentType = contentTypeOf(*file);
  // HEAD reports the same type and length as GET but sends no body.
  if (request.method() == bhttp::verb::head) {
    bhttp::response<bhttp::empty_body> response{bhttp::status::ok, request.version()};
    response.set(bhttp::field::content_type, beastView(contentType));
    response.set(bhttp::field::cache_control, "no-cache");
    response.content_length(size);
    response.keep_alive(request.keep_alive());
    send(std::move(response));
    return;
  }
  bhttp::response<bhttp::file_body> response{std::piecewise_construct,
                                             std::make_tuple(std::move(body)),
                                             std::make_tuple(bhttp::status::ok, request.version())};
  response.set(bhttp::field::content_type, beastView(contentType));
  response.set(bhttp::field::cache_control, "no-cache");
  response.set("X-Content-Type-Options", "nosniff");
  response.content_length(size);
  response.keep_alive(request.keep_alive());
  send(std::move(response));
}

void HttpSession::upgrade(Request&& request) {
  // The old id is removed before the stream is moved, because this session no longer owns the
  // socket afterwards.
  context_.open.erase(id_);
  const std::uint64_t id = context_.nextConnectionId++;
  auto session = std::make_shared<WebSocketSession>(std::move(stream_), context_, id);
  context_.open[id] = session;
  session->start(std::move(request));
}

void HttpSession::sendJson(unsigned status, std::string body, bool keepAlive) {
  // Version 11 is HTTP/1.1, used whatever version the request had.
  StringResponse response{static_cast<bhttp::status>(status), 11};
  response.set(bhttp::field::content_type, "application/json; charset=utf-8");
  response.set(bhttp::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  if (!origin_.empty()) {
    response.set(bhttp::field::access_control_allow_origin, origin_);
    response.set(bhttp::field::vary, "Origin");
  }
  response.body() = std::move(body);
  response.keep_alive(keepAlive);
  response.prepare_payload();
  send(std::move(response));
}

void HttpSession::sendError(unsigned status, std::string_view statusName, std::string_view message,
                            bool keepAlive) {
  nlohmann::json body = {
      {"error",
       {{"code", status}, {"message", std::string(message)}, {"status", std::string(statusName)}}}};
  // The replace handler turns invalid UTF-8 into replacement characters instead of throwing. This
  // matters because echoed paths are cut at a byte count and may split a character.
  sendJson(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), keepAlive);
}

template <typename Response>
void HttpSession::send(Response&& response) {
  // The response lives in a shared_ptr that response_ holds, so it outlives send while async_write
  // reads from it.
  auto shared = std::make_shared<std::decay_t<Response>>(std::forward<Response>(response));
  response_ = shared;
  // need_eof is true when the response is not keep-alive, and it is captured before the response
  // moves into the write.
  const bool close = shared->need_eof();
  bhttp::async_write(stream_, *shared,
                     [self = shared_from_this(), close](beast::error_code error, std::size_t) {
                       self->onWrite(close, error);
                     });
}

void HttpSession::onWrite(bool close, beast::error_code error) {
  response_.reset();
  // After an error, a closing response or server shutdown, only the sending side is shut before
  // finish closes the socket.
  if (error || close || context_.stopping) {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    finish();
    return;
  }
  // Otherwise the next request on this connection is read.
  read();
}

void HttpSession::finish() {
  beast::error_code ignored;
  stream_.socket().close(ignored);
  // Erasing the registry entry leaves the running handler's captured pointer as the remaining
  // owner this code shows.
  context_.open.erase(id_);
}

}  // namespace nusakerja::http

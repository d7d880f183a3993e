// One HTTP connection: reads requests (with a body limit), answers CORS, hands accounts calls to
// the accounts pool, document calls to the store thread, serves static files, and turns itself
// into a WebSocket session on an upgrade to /v1/listen.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>

#include "server_context.h"

namespace nusakerja::http {

class HttpSession : public Closable, public std::enable_shared_from_this<HttpSession> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using StringResponse = boost::beast::http::response<boost::beast::http::string_body>;

  HttpSession(boost::asio::ip::tcp::socket&& socket, ServerContext& context, std::uint64_t id);
  void run();
  void close() override;

 private:
  void read();
  void onRead(boost::beast::error_code error, std::size_t bytes);
  void route(Request& request);
  void answerPreflight(const Request& request);
  void callAccounts(const Request& request);
  void callDocuments(const Request& request);
  void serveStatic(const Request& request);
  void upgrade(Request&& request);
  /** A JSON answer with the CORS headers the request's origin gets. */
  void sendJson(unsigned status, std::string body, bool keepAlive);
  void sendError(unsigned status, std::string_view statusName, std::string_view message,
                 bool keepAlive);
  template <typename Response>
  void send(Response&& response);
  void onWrite(bool close, boost::beast::error_code error);
  void finish();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<void> response_;
  ServerContext& context_;
  std::uint64_t id_;
  std::string origin_;  // of the request being answered, when allowed
  std::string clientAddress_;
};

}  // namespace nusakerja::http

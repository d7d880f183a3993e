// Small blocking HTTP and WebSocket clients for the server's tests and benchmark.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace nusakerja::testing {

struct HttpAnswer {
  unsigned status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names lower-case
  nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
  /** A header's value ("" when absent); `name` in lower case. */
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
};

/** One keep-alive connection; reconnects when the server closed it. */
class HttpClient {
 public:
  explicit HttpClient(unsigned short port) : port_(port) {}
  HttpAnswer request(const std::string& method, const std::string& target,
                     const std::string& body = "",
                     const std::map<std::string, std::string>& headers = {});
  /** Sends raw bytes on a fresh connection and returns everything read until the server closes. */
  std::string raw(const std::string& bytes);

 private:
  void connect();
  unsigned short port_;
  boost::asio::io_context io_;
  std::optional<boost::beast::tcp_stream> stream_;
  boost::beast::flat_buffer buffer_;
};

/** A WebSocket client of /v1/listen that collects incoming messages while waiting. */
class WebSocketClient {
 public:
  /** Connects and completes the handshake; throws boost::system::system_error when refused. */
  explicit WebSocketClient(unsigned short port, const std::string& origin = "");
  void send(const nlohmann::json& message);
  /** The next message, waiting up to `timeout`; none when nothing came (or the socket closed). */
  std::optional<nlohmann::json> next(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /** Waits until a message satisfies `accept`, skipping others; none on timeout. */
  template <typename Predicate>
  std::optional<nlohmann::json> waitFor(
      Predicate accept, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return std::nullopt;
      auto message = next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now));
      if (!message) return std::nullopt;
      if (accept(*message)) return message;
    }
  }
  bool closed() const { return closed_; }

 private:
  void read();
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<nlohmann::json> received_;
  bool closed_ = false;
};

}  // namespace nusakerja::testing

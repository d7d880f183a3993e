/*
 * Blocking test clients that talk to a server on 127.0.0.1. HttpClient keeps one keep-alive Beast
 * stream and its read buffer across requests. It connects lazily and retries once on a fresh
 * connection when a write or read fails. raw uses a separate one-off socket. WebSocketClient arms
 * a self-rearming async read on its own io_context, so incoming JSON messages are queued only
 * while send or next drive that context.
 */
#include "test_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

namespace nusakerja::testing {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace asio = boost::asio;
using asio::ip::tcp;

void HttpClient::connect() {
  stream_.emplace(io_);
  stream_->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
  // Leftover bytes from the previous connection must not be parsed as part of the next response.
  buffer_.clear();
}

HttpAnswer HttpClient::request(const std::string& method, const std::string& target,
                               const std::string& body,
                               const std::map<std::string, std::string>& headers) {
  // 11 selects HTTP/1.1, whose default is keep-alive, so the stream can be reused between calls.
  bhttp::request<bhttp::string_body> request{bhttp::string_to_verb(method), target, 11};
  request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port_));
  // Caller headers are set before the Content-Type check, so a caller-supplied Content-Type wins
  // over the JSON default.
  for (const auto& [name, value] : headers) request.set(name, value);
  if (!body.empty() && request.find(bhttp::field::content_type) == request.end())
    request.set(bhttp::field::content_type, "application/json");
  request.body() = body;
  // Sets the length headers to match the body just assigned.
  request.prepare_payload();

  // At most two attempts. The first may hit a connection the server closed after the previous
  // answer, and a failure on the fresh connection is thrown.
  for (int attempt = 0;; ++attempt) {
    if (!stream_) connect();
    beast::error_code error;
    bhttp::write(*stream_, request, error);
    bhttp::response_parser<bhttp::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    // A HEAD answer can announce a Content-Length without sending a body, so the parser must not
    // wait for one.
    if (method == "HEAD") parser.skip(true);
    if (!error) bhttp::read(*stream_, buffer_, parser, error);
    if (error) {
      stream_.reset();  // closed by the server since the last call: once more on a new connection
      if (attempt == 0) continue;
      throw beast::system_error(error);
    }
    auto response = parser.release();
    HttpAnswer answer;
    answer.status = response.result_int();
    answer.body = response.body();
    for (const auto& field : response) {
      std::string name(field.name_string());
      // Names are lower-cased, so HttpAnswer::header finds them regardless of the server's casing.
      // A repeated header keeps its last value.
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      answer.headers[name] = std::string(field.value());
    }
    // Dropping a stream the server said it will close makes the next request connect fresh instead
    // of using up its retry.
    if (!response.keep_alive()) stream_.reset();
    return answer;
  }
}

std::string HttpClient::raw(const std::string& bytes) {
  tcp::socket socket(io_);
  socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
  asio::write(socket, asio::buffer(bytes));
  std::string answer;
  beast::error_code error;
  char chunk[4096];
  // Reads until any error, normally end of stream when the server closes. Bytes from that final
  // read are appended before the break.
  while (true) {
    const std::size_t n = socket.read_some(asio::buffer(chunk), error);
    answer.append(chunk, n);
    if (error) break;
  }
  return answer;
}

WebSocketClient::WebSocketClient(unsigned short port, const std::string& origin) : ws_(io_) {
  beast::get_lowest_layer(ws_).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  ws_.set_option(
      beast::websocket::stream_base::decorator([origin](beast::websocket::request_type& request) {
        if (!origin.empty()) request.set(bhttp::field::origin, origin);
      }));
  ws_.read_message_max(64 * 1024 * 1024);
  ws_.handshake("127.0.0.1:" + std::to_string(port), "/v1/listen");
  // Arms the first read. It only makes progress while send or next run io_.
  read();
}

void WebSocketClient::read() {
  ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
    if (error) {
      closed_ = true;
      return;
    }
    // Each message must be JSON. A parse failure throws out of whichever run_one_for call is
    // running this handler.
    received_.push_back(nlohmann::json::parse(beast::buffers_to_string(buffer_.data())));
    buffer_.consume(buffer_.size());
    read();
  });
}

void WebSocketClient::send(const nlohmann::json& message) {
  struct State {
    bool done = false;
    beast::error_code error;
  };
  const auto state = std::make_shared<State>();
  // The handler holds the text, so the buffer stays valid even if the wait below times out and
  // send returns first.
  const auto text = std::make_shared<std::string>(message.dump());
  ws_.async_write(asio::buffer(*text), [state, text](beast::error_code error, std::size_t) {
    state->error = error;
    state->done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!state->done && std::chrono::steady_clock::now() < deadline) {
    // The context stops once it runs out of work and must be restarted before it runs again.
    if (io_.stopped()) io_.restart();
    // Running handlers one at a time also completes pending reads, so messages that arrive
    // meanwhile are queued in received_.
    io_.run_one_for(std::chrono::milliseconds(100));
  }
  if (!state->done) throw std::runtime_error("sending a WebSocket message timed out");
  if (state->error) throw beast::system_error(state->error);
}

std::optional<nlohmann::json> WebSocketClient::next(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (received_.empty() && !closed_) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    if (io_.stopped()) io_.restart();
    // Each completed read either pushes a message or sets closed_, which ends the loop.
    io_.run_one_for(deadline - now);
  }
  // Messages already queued are still returned after the socket has closed.
  if (received_.empty()) return std::nullopt;
  auto message = std::move(received_.front());
  received_.pop_front();
  return message;
}

}  // namespace nusakerja::testing

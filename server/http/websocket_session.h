// One WebSocket client of /v1/listen: reads its auth, listen and unlisten messages, passes them to
// the live-target hub on the store thread, and writes the hub's snapshots from a bounded queue.
// A client whose queue overflows is disconnected (it reconnects and listens again).
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <unordered_map>

#include "listen_hub.h"
#include "server_context.h"

namespace nusakerja::http {

class WebSocketSession : public Closable,
                         public documents::ListenClient,
                         public std::enable_shared_from_this<WebSocketSession> {
 public:
  WebSocketSession(boost::beast::tcp_stream&& stream, ServerContext& context, std::uint64_t id);
  /** Completes the handshake of the upgrade request. */
  void start(boost::beast::http::request<boost::beast::http::string_body> request);

  // Any thread.
  void deliver(std::vector<documents::Outgoing> messages) override;
  void expire() override;
  // I/O thread.
  void close() override;

 private:
  struct Queued {
    std::string head;
    std::shared_ptr<const std::string> shared;
    std::string tail;
    std::optional<boost::beast::websocket::close_reason> closeWith;
  };

  void onAccept(boost::beast::error_code error);
  void read();
  void onRead(boost::beast::error_code error);
  void handleMessage(const std::string& text);
  void protocolError(std::string_view message);
  void accept(std::vector<documents::Outgoing> messages);
  void enqueue(Queued message);
  void writeNext();
  void end();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  ServerContext& context_;
  std::uint64_t id_;
  std::unordered_map<std::int64_t, std::uint64_t> activeTargets_;  // target id → listen id
  std::uint64_t nextListenId_ = 1;
  std::deque<Queued> queue_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool ended_ = false;
  bool connected_ = false;  // known to the hub
};

}  // namespace nusakerja::http

/*
 * Serves one /v1/listen WebSocket connection. After start accepts the upgrade, a read loop checks
 * each message and posts auth, listen and unlisten calls to the hub on storeIo. It also records
 * which listen id is current for each target. The hub's snapshots come back through deliver and
 * expire, which move onto the socket's executor. There, accept drops snapshots for listens that
 * were replaced or ended, and enqueue keeps at most one write or close in flight. end runs once:
 * it closes the socket, removes the session from context.open and, if the hub knew the session,
 * posts a disconnect.
 */
#include "websocket_session.h"

#include <array>
#include <boost/asio/post.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace nusakerja::http {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace asio = boost::asio;

namespace {

std::size_t sizeOf(const std::string& head, const std::shared_ptr<const std::string>& shared,
                   const std::string& tail) {
  // The shared body is counted in full in every session that queues it.
  return head.size() + (shared ? shared->size() : 0) + tail.size();
}

// Runs a hub call on the store thread; a failure there must not end the thread.
template <typename Call>
void onStore(ServerContext& context, Call call) {
  // The hub calls below capture ids, the token and the message by value and only the hub by
  // reference, so the posted work touches no session member.
  asio::post(context.storeIo, [call = std::move(call)]() mutable {
    try {
      call();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nusakerja-server: live target call failed: %s\n", e.what());
    }
  });
}

}  // namespace

WebSocketSession::WebSocketSession(beast::tcp_stream&& stream, ServerContext& context,
                                   std::uint64_t id)
    : ws_(std::move(stream)), context_(context), id_(id) {}

void WebSocketSession::start(beast::http::request<beast::http::string_body> request) {
  // The TCP stream's own deadline is switched off so that it does not cut the connection. The
  // WebSocket timeout settings below govern instead.
  beast::get_lowest_layer(ws_).expires_never();
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
    response.set(beast::http::field::server, "nusakerja-server");
  }));
  // A larger message fails the read, which ends the session.
  ws_.read_message_max(context_.options.maxWebSocketMessageBytes);
  // One frame per message: fragments would each wait their turn behind every other client's write.
  ws_.auto_fragment(false);
  ws_.async_accept(request,
                   [self = shared_from_this()](beast::error_code error) { self->onAccept(error); });
}

void WebSocketSession::onAccept(beast::error_code error) {
  if (error) {
    end();
    return;
  }
  connected_ = true;
  // A weak pointer does not keep the session alive from the hub's side.
  std::weak_ptr<documents::ListenClient> client = shared_from_this();
  // connected_ is set before posting, so any later end() posts a matching disconnect to the same
  // storeIo.
  onStore(context_, [&hub = context_.hub, id = id_, client] { hub.connect(id, client); });
  read();
}

void WebSocketSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->onRead(error);
  });
}

void WebSocketSession::onRead(beast::error_code error) {
  if (error) {
    end();
    return;
  }
  const std::string text = beast::buffers_to_string(buffer_.data());
  buffer_.consume(buffer_.size());
  handleMessage(text);
  // A protocol error whose reply overflows the queue ends the session inside handleMessage, so
  // reading continues only if it is still open.
  if (!ended_) read();
}

void WebSocketSession::handleMessage(const std::string& text) {
  // Invalid JSON becomes a discarded value and is answered with an error message. The connection
  // stays open.
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  if (message.is_discarded() || !message.is_object()) {
    protocolError("A message must be one JSON object");
    return;
  }
  const auto type = message.find("type");
  if (type == message.end() || !type->is_string()) {
    protocolError("A message needs a \"type\"");
    return;
  }
  if (*type == "auth") {
    const auto token = message.find("idToken");
    if (token == message.end() || !token->is_string() ||
        token->get_ref<const std::string&>().empty()) {
      protocolError("An auth message needs a non-empty \"idToken\"");
      return;
    }
    // The token is only checked on the store thread. The outcome reaches this session through the
    // hub, not here.
    onStore(context_, [&hub = context_.hub, id = id_, token = token->get<std::string>()] {
      hub.authenticate(id, token);
    });
    return;
  }
  if (*type != "listen" && *type != "unlisten") {
    protocolError("Unknown message type " + type->dump());
    return;
  }
  const auto targetIdJson = message.find("targetId");
  if (targetIdJson == message.end() || !targetIdJson->is_number_integer()) {
    protocolError("A " + type->get<std::string>() + " message needs an integer \"targetId\"");
    return;
  }
  const auto targetId = targetIdJson->get<std::int64_t>();
  if (*type == "unlisten") {
    // Erasing now makes accept drop any snapshot for this target already on its way from the hub.
    activeTargets_.erase(targetId);
    onStore(context_, [&hub = context_.hub, id = id_, targetId] { hub.unlisten(id, targetId); });
    return;
  }
  // A fresh id per listen lets a repeated listen replace the earlier one. Example: two listens on
  // target 7 get ids 1 and 2, and later messages tagged 1 are skipped in accept.
  const std::uint64_t listenId = nextListenId_++;
  activeTargets_[targetId] = listenId;
  onStore(context_,
          [&hub = context_.hub, id = id_, targetId, listenId, message = std::move(message)] {
            hub.listen(id, targetId, listenId, message);
          });
}

void WebSocketSession::protocolError(std::string_view message) {
  const nlohmann::json error = {{"type", "error"},
                                {"code", 400},
                                {"status", "INVALID_ARGUMENT"},
                                {"message", std::string(message)}};
  // The replace handler substitutes invalid UTF-8, for example in an echoed client type, instead
  // of throwing.
  enqueue({error.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), nullptr, {}, {}});
}

void WebSocketSession::deliver(std::vector<documents::Outgoing> messages) {
  // deliver may run on any thread, so the work moves to the socket's executor, where the queue and
  // activeTargets_ are used.
  asio::post(ws_.get_executor(),
             [self = shared_from_this(), messages = std::move(messages)]() mutable {
               self->accept(std::move(messages));
             });
}

void WebSocketSession::expire() {
  asio::post(ws_.get_executor(), [self = shared_from_this()] {
    // The close entry waits behind messages already queued, so those are written before the policy
    // close.
    self->enqueue(
        {{},
         nullptr,
         {},
         websocket::close_reason(websocket::close_code::policy_error, "ID token expired")});
  });
}

void WebSocketSession::close() {
  enqueue({{},
           nullptr,
           {},
           websocket::close_reason(websocket::close_code::going_away, "server stopping")});
}

void WebSocketSession::accept(std::vector<documents::Outgoing> messages) {
  for (auto& message : messages) {
    if (ended_) return;
    // A listenId of 0 marks a message not tied to a listen, and it passes unfiltered.
    if (message.listenId != 0) {
      // Only for a target the client still listens to with this very listen.
      const auto active = activeTargets_.find(message.targetId);
      if (active == activeTargets_.end() || active->second != message.listenId) continue;
      // After a target's final message, later ones for the same listen are dropped.
      if (message.endsTarget) activeTargets_.erase(active);
    }
    enqueue({std::move(message.head), std::move(message.shared), std::move(message.tail), {}});
  }
}

void WebSocketSession::enqueue(Queued message) {
  if (ended_) return;
  queuedBytes_ += sizeOf(message.head, message.shared, message.tail);
  queue_.push_back(std::move(message));
  // The limits are checked after adding, so the entry that crosses either one ends the session.
  if (queue_.size() > context_.options.maxQueuedMessages ||
      queuedBytes_ > context_.options.maxQueuedBytes) {
    end();  // too far behind: dropped; it reconnects and listens again
    return;
  }
  // Only one write may be in flight on the stream. A running write picks up the next entry from
  // its completion handler.
  if (!writing_) writeNext();
}

void WebSocketSession::writeNext() {
  if (queue_.empty() || ended_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  Queued& front = queue_.front();
  // The close frame ends the session whatever the outcome, and nothing behind it is written.
  if (front.closeWith) {
    ws_.async_close(*front.closeWith,
                    [self = shared_from_this()](beast::error_code) { self->end(); });
    return;
  }
  ws_.text(true);
  // Head, shared body and tail go out as one frame without being copied together. A missing shared
  // body is an empty buffer.
  const std::array<asio::const_buffer, 3> buffers = {
      asio::buffer(front.head),
      front.shared ? asio::buffer(*front.shared) : asio::const_buffer(),
      asio::buffer(front.tail),
  };
  ws_.async_write(buffers, [self = shared_from_this()](beast::error_code error, std::size_t) {
    if (error) {
      self->end();
      return;
    }
    // The entry stays queued until its write completes because the buffers point into it.
    const Queued& written = self->queue_.front();
    self->queuedBytes_ -= sizeOf(written.head, written.shared, written.tail);
    self->queue_.pop_front();
    self->writeNext();
  });
}

void WebSocketSession::end() {
  if (ended_) return;
  ended_ = true;
  if (!writing_) queue_.clear();  // a running write still uses the front message
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
  context_.open.erase(id_);
  // The disconnect is posted only if onAccept had posted a connect.
  if (connected_) onStore(context_, [&hub = context_.hub, id = id_] { hub.disconnect(id); });
}

}  // namespace nusakerja::http

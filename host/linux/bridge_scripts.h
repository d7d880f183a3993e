#pragma once

// The page's side of the bridge, injected into the app's top-level page before its scripts run.
//
// The host's message handler lives in an isolated script world: the page's own world has no
// handle on it. The page world gets `window.HostBridge`, whose `invoke` passes the command to the
// isolated world as a DOM event carrying a JSON text; the isolated world forwards it to the host
// and hands the answer back the same way. Both scripts are injected only into documents of the
// app's origin, so a remote page or frame never gets either.

namespace nusakerja::host::gtk_backend {

inline constexpr const char* kBridgeWorld = "nusakerja-bridge";
inline constexpr const char* kBridgeHandler = "nusakerjaHost";

inline constexpr const char* kPageWorldScript = R"js((() => {
  const REQUEST = 'nusakerja-host-request';
  const ANSWER = 'nusakerja-host-answer';
  const pending = new Map();
  let nextId = 1;
  document.addEventListener(ANSWER, (event) => {
    let answer;
    try {
      answer = JSON.parse(event.detail);
    } catch {
      return;
    }
    const call = pending.get(answer?.id);
    if (!call) return;
    pending.delete(answer.id);
    if (answer.ok === true) call.resolve(undefined);
    else call.reject(String(answer.error));
  });
  const bridge = Object.freeze({
    invoke(command, args) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        document.dispatchEvent(
          new CustomEvent(REQUEST, { detail: JSON.stringify({ id, command, args }) }),
        );
      });
    },
  });
  Object.defineProperty(window, 'HostBridge', { value: bridge, enumerable: true });
})();
)js";

inline constexpr const char* kIsolatedWorldScript = R"js((() => {
  const REQUEST = 'nusakerja-host-request';
  const ANSWER = 'nusakerja-host-answer';
  const answer = (id, ok, error) =>
    document.dispatchEvent(
      new CustomEvent(ANSWER, { detail: JSON.stringify({ id, ok, error }) }),
    );
  document.addEventListener(REQUEST, (event) => {
    let request;
    try {
      request = JSON.parse(event.detail);
    } catch {
      return;
    }
    if (typeof request !== 'object' || request === null) return;
    const id = request.id;
    window.webkit.messageHandlers.nusakerjaHost
      .postMessage(JSON.stringify({ command: request.command, args: request.args }))
      .then((reply) => {
        const result = JSON.parse(reply);
        answer(id, result.ok === true, String(result.error ?? ''));
      })
      .catch((error) => answer(id, false, String(error?.message ?? error)));
  });
})();
)js";

}  // namespace nusakerja::host::gtk_backend

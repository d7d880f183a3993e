// Counts failures per key (an account or a client address) in a sliding time window and refuses
// further attempts while the limit is reached. Kept in memory: a restart forgets the counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nusakerja::auth {

class FailureThrottle {
 public:
  /** maxKeys bounds memory: beyond it, keys whose failures have all expired are forgotten
   *  first, then the keys that failed longest ago. */
  FailureThrottle(int maxFailures, std::int64_t windowMs, std::size_t maxKeys = 100000);

  /** True while fewer than maxFailures failures of the key lie within the window. */
  bool allows(std::string_view key, std::int64_t nowMs);
  void recordFailure(std::string_view key, std::int64_t nowMs);
  void clear(std::string_view key);
  void clearAll();

 private:
  void forgetExpired(std::deque<std::int64_t>& failures, std::int64_t nowMs) const;
  void makeRoom(std::int64_t nowMs);

  int maxFailures_;
  std::int64_t windowMs_;
  std::size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<std::int64_t>> failures_;
};

}  // namespace nusakerja::auth

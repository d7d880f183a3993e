/*
 * Keeps a mutex-guarded map from key to a deque of failure times in milliseconds, oldest first.
 * allows prunes expired times and compares the count with the limit. recordFailure appends and
 * trims. makeRoom evicts whole keys when a new key would push the map past maxKeys.
 */
#include "throttle.h"

#include <algorithm>

namespace nusakerja::auth {

// Limits below 1 are raised to 1, so a failure can always be recorded and the map holds at least
// one key.
FailureThrottle::FailureThrottle(int maxFailures, std::int64_t windowMs, std::size_t maxKeys)
    : maxFailures_(std::max(maxFailures, 1)),
      windowMs_(windowMs),
      maxKeys_(std::max<std::size_t>(maxKeys, 1)) {}

// A failure expires once it is windowMs or more old: with a 10000 ms window, one recorded at 0 is
// dropped at now=10000.
void FailureThrottle::forgetExpired(std::deque<std::int64_t>& failures, std::int64_t nowMs) const {
  while (!failures.empty() && failures.front() <= nowMs - windowMs_) failures.pop_front();
}

bool FailureThrottle::allows(std::string_view key, std::int64_t nowMs) {
  const std::scoped_lock lock(mutex_);
  const auto it = failures_.find(std::string(key));
  if (it == failures_.end()) return true;
  forgetExpired(it->second, nowMs);
  if (it->second.empty()) {
    failures_.erase(it);
    return true;
  }
  return std::ssize(it->second) < maxFailures_;
}

void FailureThrottle::recordFailure(std::string_view key, std::int64_t nowMs) {
  const std::scoped_lock lock(mutex_);
  auto it = failures_.find(std::string(key));
  if (it == failures_.end()) {
    // Room is made only when a new key is added at capacity; failures for a key already present
    // never evict others.
    if (failures_.size() >= maxKeys_) makeRoom(nowMs);
    it = failures_.emplace(std::string(key), std::deque<std::int64_t>()).first;
  }
  auto& failures = it->second;
  forgetExpired(failures, nowMs);
  failures.push_back(nowMs);
  // Only the newest maxFailures entries decide whether the key is blocked.
  while (std::ssize(failures) > maxFailures_) failures.pop_front();
}

void FailureThrottle::clear(std::string_view key) {
  const std::scoped_lock lock(mutex_);
  failures_.erase(std::string(key));
}

void FailureThrottle::clearAll() {
  const std::scoped_lock lock(mutex_);
  failures_.clear();
}

void FailureThrottle::makeRoom(std::int64_t nowMs) {
  std::erase_if(failures_, [&](const auto& entry) {
    return entry.second.empty() || entry.second.back() <= nowMs - windowMs_;
  });
  if (failures_.size() < maxKeys_) return;
  // Reaching here means at least maxKeys keys with a live newest failure remain, so the map is
  // non-empty and every deque has a back() to compare.
  const auto oldest = std::min_element(
      failures_.begin(), failures_.end(),
      [](const auto& a, const auto& b) { return a.second.back() < b.second.back(); });
  failures_.erase(oldest);
}

}  // namespace nusakerja::auth

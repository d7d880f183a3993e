// The accounts service's own connection to the server database, with the lock that serialises
// its use: reads run under the lock, writes under the lock inside one transaction.
#pragma once

#include <filesystem>
#include <mutex>
#include <type_traits>

#include "account_store.h"
#include "outbox.h"
#include "sqlite.h"

namespace nusakerja::auth {

class AuthStorage {
 public:
  explicit AuthStorage(const std::filesystem::path& databaseFile)
      : db_(databaseFile), accounts_(db_), outbox_(db_) {}

  /** Runs work(accounts, outbox) under the lock and returns its result. */
  template <typename Work>
  auto read(Work&& work) {
    const std::scoped_lock lock(mutex_);
    return work(accounts_, outbox_);
  }

  /** Runs work(accounts, outbox) in a transaction that commits when work returns normally and
   *  rolls back when it throws. */
  template <typename Work>
  auto write(Work&& work) {
    const std::scoped_lock lock(mutex_);
    sqlite::Transaction transaction(db_);
    if constexpr (std::is_void_v<std::invoke_result_t<Work, AccountStore&, Outbox&>>) {
      work(accounts_, outbox_);
      transaction.commit();
    } else {
      auto result = work(accounts_, outbox_);
      transaction.commit();
      return result;
    }
  }

 private:
  sqlite::Database db_;
  std::mutex mutex_;
  AccountStore accounts_;
  Outbox outbox_;
};

}  // namespace nusakerja::auth

// The assessments' question banks: kept in their own table, never reachable through a document
// call, read only by the assessment service.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "sqlite.h"

namespace nusakerja::admin {

class QuestionBankStore {
 public:
  /** Creates the table when needed. The connection must outlive the store. */
  explicit QuestionBankStore(sqlite::Database& database);

  /** Adds or replaces questions by their "id", in the given order. Call inside a transaction. */
  void put(std::string_view assessmentId, const std::vector<nlohmann::json>& questions);
  /** The questions of one assessment in their order. */
  std::vector<nlohmann::json> questions(std::string_view assessmentId);
  /** Ids of the assessments that have a bank. */
  std::vector<std::string> assessments();

 private:
  sqlite::Database& database_;
};

/** Throws ApiError(InvalidArgument) unless the question has a non-empty string "id", a
 *  "pertanyaan" text, an "opsi" list of at least two texts, a "jawaban" index into "opsi" and,
 *  when present, a "gambar" text. */
void validateQuestion(const nlohmann::json& question, const std::string& where);

}  // namespace nusakerja::admin

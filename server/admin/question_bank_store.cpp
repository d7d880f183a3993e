/*
 * Stores each assessment's question bank in a question_banks table, one row per question, with the
 * question's JSON kept as dumped text. The constructor creates the table. put upserts a list in
 * the given order and records each question's list index as its position. questions reads one bank
 * back sorted by that position, and assessments lists the distinct ids that have rows.
 * validateQuestion checks a question's shape and throws before anything is written. put relies on
 * each question already having a string "id".
 */
#include "question_bank_store.h"

#include "api_error.h"

namespace nusakerja::admin {

namespace {

// The composite primary key makes a question id unique only within its assessment, which is what
// lets put's ON CONFLICT clause replace a question in place rather than add a second row.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS question_banks (
  assessment_id TEXT NOT NULL,
  question_id TEXT NOT NULL,
  position INTEGER NOT NULL,
  question TEXT NOT NULL,
  PRIMARY KEY (assessment_id, question_id)
);
)sql";

// Builds messages of the form "Invalid <where>: <what>", so the caller's location text is what
// names the offending entry.
[[noreturn]] void invalid(const std::string& where, const std::string& what) {
  throw ApiError(ErrorCode::InvalidArgument, "Invalid " + where + ": " + what);
}

}  // namespace

// The schema uses IF NOT EXISTS, so constructing a store over an existing database leaves its rows
// untouched.
QuestionBankStore::QuestionBankStore(sqlite::Database& database) : database_(database) {
  database_.exec(kSchema);
}

void QuestionBankStore::put(std::string_view assessmentId,
                            const std::vector<nlohmann::json>& questions) {
  // One prepared statement serves every question; all four parameters are rebound on each pass and
  // reset after each run readies it for the next.
  auto upsert = database_.prepare(
      "INSERT INTO question_banks (assessment_id, question_id, position, question) "
      "VALUES (?, ?, ?, ?) ON CONFLICT (assessment_id, question_id) DO UPDATE SET "
      "position = excluded.position, question = excluded.question");
  // Position is the index in the given list, so questions put as [a, b] get 0 and 1. Ids not named
  // in a later put keep their old rows and positions.
  std::int64_t position = 0;
  for (const auto& question : questions) {
    upsert.bind(1, assessmentId)
        .bind(2, question["id"].get<std::string>())
        .bind(3, position++)
        .bind(4, question.dump());
    upsert.run();
    upsert.reset();
  }
}

std::vector<nlohmann::json> QuestionBankStore::questions(std::string_view assessmentId) {
  // Two puts of different lists can leave equal positions in one bank, so question_id breaks ties
  // and keeps the order stable.
  auto select = database_.prepare(
      "SELECT question FROM question_banks WHERE assessment_id = ? ORDER BY position, question_id");
  select.bind(1, assessmentId);
  std::vector<nlohmann::json> questions;
  while (select.step()) questions.push_back(nlohmann::json::parse(select.text(0)));
  return questions;
}

std::vector<std::string> QuestionBankStore::assessments() {
  auto select =
      database_.prepare("SELECT DISTINCT assessment_id FROM question_banks ORDER BY assessment_id");
  std::vector<std::string> ids;
  while (select.step()) ids.push_back(select.text(0));
  return ids;
}

// Checks run in order and the first failure decides the message, so a non-object never reaches the
// field checks.
void validateQuestion(const nlohmann::json& question, const std::string& where) {
  if (!question.is_object()) invalid(where, "a question must be an object");
  if (!question.contains("id") || !question["id"].is_string() ||
      question["id"].get<std::string>().empty())
    invalid(where, "\"id\" must be a non-empty text");
  if (!question.contains("pertanyaan") || !question["pertanyaan"].is_string())
    invalid(where, "\"pertanyaan\" must be a text");
  if (!question.contains("opsi") || !question["opsi"].is_array() || question["opsi"].size() < 2)
    invalid(where, "\"opsi\" must be a list of at least two texts");
  for (const auto& option : question["opsi"]) {
    if (!option.is_string()) invalid(where, "every entry of \"opsi\" must be a text");
  }
  // A missing "jawaban" becomes a null value, which fails the integer test below, so absence and a
  // wrong type get the same message.
  const auto& answer = question.contains("jawaban") ? question["jawaban"] : nlohmann::json();
  // The index must fall inside "opsi": with three options, 0 to 2 pass while -1 and 3 fail.
  if (!answer.is_number_integer() || answer.get<std::int64_t>() < 0 ||
      answer.get<std::int64_t>() >= static_cast<std::int64_t>(question["opsi"].size())) {
    invalid(where, "\"jawaban\" must be the index of one entry of \"opsi\"");
  }
  if (question.contains("gambar") && !question["gambar"].is_string())
    invalid(where, "\"gambar\" must be a text (a data URL)");
}

}  // namespace nusakerja::admin
